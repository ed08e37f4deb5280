#pragma once

#include "core/services/search_results.h"

#include <QFrame>

class QListView;

namespace vantora {

class CustomText;
class LoadStateView;
class SearchResultsModel;

// The list under the shell's search field: how many results there are, and the results
// kind by kind, or what went wrong. It floats over the page in the shell's window; the
// search field places it (placeUnder) and decides when it shows.
class SearchResultsPopup : public QFrame
{
    Q_OBJECT

public:
    explicit SearchResultsPopup(QWidget *host);

    QListView *list() const { return m_list; }
    SearchResultsModel *model() const { return m_model; }
    CustomText *count() const { return m_count; }
    LoadStateView *state() const { return m_state; }

    // Shows the results, keeping the current row when it is still there.
    void showResults(const SearchResults &results);
    void showFailure(const QString &message);
    // Below `anchor`, with its right edge, as wide as it can be up to 520 pixels, and at
    // most as high as the host leaves.
    void placeUnder(const QWidget *anchor);

Q_SIGNALS:
    // Up on the first result or Escape in the list: back to the field.
    void leaveList();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void announce(const QString &text);

    CustomText *m_count;
    LoadStateView *m_state;
    QListView *m_list;
    SearchResultsModel *m_model;
};

} // namespace vantora
