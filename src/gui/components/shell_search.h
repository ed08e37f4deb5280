#pragma once

#include "core/services/search_results.h"
#include "toolkit/latest_answer.h"

#include <QPointer>
#include <QWidget>

namespace vantora {

class CustomTextFormField;
class SearchResultsPopup;

// The search field of the main shell's title bar. Ctrl+K and Ctrl+F reach it from
// anywhere in the shell, results show under it as one types and follow changes to the
// store, and Enter, a click or a screen reader's "Press" on a result opens it above
// the shell, whose back arrow returns to where the search started. Down goes to the
// results (and shows them again after one was opened); Escape clears the field and
// gives the keyboard back.
class ShellSearch : public QWidget
{
    Q_OBJECT

public:
    // Results at most per kind.
    static constexpr int PerKind = 6;

    // The results float over `host`, the shell.
    ShellSearch(QWidget *host, QWidget *parent = nullptr);

    CustomTextFormField *field() const { return m_field; }
    SearchResultsPopup *popup() const { return m_popup; }

    void focusField();
    // Opens the result of that row of the list.
    void open(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search();
    void showPopup();
    void leave();
    void openResult(const SearchResult &result);

    QWidget *m_host;
    CustomTextFormField *m_field;
    SearchResultsPopup *m_popup;
    QPointer<QWidget> m_cameFrom;
    LatestAnswer m_reads;
    bool m_hasAnswer = false;
    // After a result was opened, the list waits for a key before it shows again.
    bool m_quiet = false;
};

} // namespace vantora
