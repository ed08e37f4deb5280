/*
 * Counts the documents of an index build and passes the figures to one process-wide notice,
 * holding back by time. The builder creates an object with the total and calls advance per
 * document; the destructor sends the closing report.
 */
#include "core/backend/search_index_progress.h"

#include <mutex>

namespace vantora {

namespace {

constexpr qint64 QuietMs = 1000;
constexpr qint64 EveryMs = 100;

std::mutex &noticeMutex()
{
    static std::mutex mutex;
    return mutex;
}

SearchIndexProgress::Notice &currentNotice()
{
    static SearchIndexProgress::Notice notice;
    return notice;
}

} // namespace

void SearchIndexProgress::setNotice(Notice notice)
{
    std::lock_guard lock(noticeMutex());
    currentNotice() = std::move(notice);
}

SearchIndexProgress::SearchIndexProgress(qint64 total) : m_total(total)
{
    m_started.start();
}

SearchIndexProgress::~SearchIndexProgress()
{
    // A time of 0 or more means something was reported, so the last report must show the total
    // even if fewer documents were counted.
    if (m_lastReportMs >= 0 && m_done < m_total)
        m_done = m_total;
    if (m_lastReportMs >= 0)
        report();
}

void SearchIndexProgress::advance()
{
    ++m_done;
    const qint64 elapsed = m_started.elapsed();
    if (elapsed < QuietMs || (m_lastReportMs >= 0 && elapsed - m_lastReportMs < EveryMs))
        return;
    m_lastReportMs = elapsed;
    report();
}

void SearchIndexProgress::report()
{
    Notice notice;
    {
        // The notice is copied under the lock and called outside it, so it may call setNotice
        // itself without deadlock.
        std::lock_guard lock(noticeMutex());
        notice = currentNotice();
    }
    if (notice)
        notice(m_done, m_total);
}

} // namespace vantora
