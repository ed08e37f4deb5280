#pragma once

#include <QElapsedTimer>

#include <functional>

namespace vantora {

// How far the building of a store's search index has come, for a window that shows it.
// A build that ends within a second says nothing; a longer one reports now and then,
// and once more when done.
class SearchIndexProgress
{
public:
    // Called on the building thread with the documents done and the total.
    using Notice = std::function<void(qint64 done, qint64 total)>;

    // Process-wide; an empty notice says nothing.
    static void setNotice(Notice notice);

    explicit SearchIndexProgress(qint64 total);
    ~SearchIndexProgress();
    SearchIndexProgress(const SearchIndexProgress &) = delete;
    SearchIndexProgress &operator=(const SearchIndexProgress &) = delete;

    void advance();

private:
    void report();

    qint64 m_total;
    qint64 m_done = 0;
    QElapsedTimer m_started;
    qint64 m_lastReportMs = -1;
};

} // namespace vantora
