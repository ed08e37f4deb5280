/*
 * Takes the tour through opening the next term and undoing it again: the dashboard's panel, the
 * preview, an edited proposal, the confirmation, the result, and then the same for the undo. The
 * helpers at the top find the preview or the panel and tell whether their data has arrived. The
 * order is essential, since the undo steps need the rollover that the earlier steps carried out.
 */
#include "tour_steps.h"

#include "components/add_new_session_next_term.h"
#include "const/load_state_view.h"
#include "toolkit/drop_down.h"
#include "views/next_term_view.h"
#include "views/next_term_view_editor.h"

#include <QTreeView>

namespace vantora {

namespace {
// Gives null while another screen or a dialog is on top, which the callers take as "not there
// yet".
NextTermView *preview(const TourContext *c)
{
    return qobject_cast<NextTermView *>(c->top());
}

bool previewShown(const TourContext *c)
{
    NextTermView *view = preview(c);
    return view && view->state()->state() == LoadStateView::State::Content;
}

// The wanted undo state is part of the condition, so an offer read before the rollover can't pass
// for the one read after it.
bool offerRead(const TourContext *c, bool undoable)
{
    auto *entry = c->find<AddNewSessionNextTerm>(QStringLiteral("nextTermEntry"));
    return entry && entry->offer().lastRollover.canUndo() == undoable && entry->offer().termIsCurrent;
}

// Opens the first group of both lists and puts the keyboard on its second student.
void showFirstGroup(const TourContext *c)
{
    NextTermView *view = preview(c);
    if (!view)
        return;
    // Only the top-level row 0 of each tree is opened; other groups stay as they are.
    for (QTreeView *tree : {view->currentTree(), view->nextTree()})
        tree->expand(tree->model()->index(0, 0));
    QTreeView *tree = view->currentTree();
    const QModelIndex student = tree->model()->index(1, 0, tree->model()->index(0, 0));
    tree->setFocus();
    tree->selectionModel()->setCurrentIndex(student, QItemSelectionModel::ClearAndSelect);
}

// The pop comes first because the student page has side bar items with the same names as the
// shell's.
void showDashboard(const TourContext *c)
{
    c->navigator()->popToFirst();
    c->click(QStringLiteral("sideBarItem_0"));
}

// The panel once the dashboard is laid out, with the offer read.
bool panelShown(const TourContext *c, bool undoable)
{
    // Runs at each poll, so a click made before the tile is ready is simply tried again 50 ms
    // later, until the panel is on top.
    if (c->topName() != QLatin1String("addNewSession"))
        c->click(QStringLiteral("tileSession"));
    return offerRead(c, undoable);
}
} // namespace

void addNextTermSteps(ScreenshotTour &tour, TourContext &context)
{
    TourContext *c = &context;
    tour.add({QStringLiteral("60-next-term-entry"), [c] { showDashboard(c); }, [c] { return panelShown(c, false); }});
    tour.add({QStringLiteral("61-next-term-preview"), [c] { c->click(QStringLiteral("prepareNextTermButton")); },
              [c] {
                  // The group is opened here rather than in the action because the trees have no
                  // rows to show until the content is loaded. It happens once, as the first true
                  // ends the polling.
                  if (!previewShown(c))
                      return false;
                  showFirstGroup(c);
                  return true;
              }});
    tour.add({QStringLiteral("62-next-term-edited"),
              [c] {
                  if (NextTermView *view = preview(c))
                      view->editor()->proposalBox()->choose(2); // leaves the school
              },
              [c] { return previewShown(c); }});
    // The confirmation is recognised by its button, which the next step clicks.
    tour.add({QStringLiteral("63-next-term-confirmation"), [c] { c->click(QStringLiteral("openNextTermButton")); },
              [c] { return c->find(QStringLiteral("confirmNextTermButton")) != nullptr; }});
    tour.add({QStringLiteral("64-next-term-opened"), [c] { c->click(QStringLiteral("confirmNextTermButton")); },
              [c] { return c->buttonWithText(QStringLiteral("Ok")) != nullptr; }});
    tour.add({QStringLiteral("65-undo-offer"),
              [c] {
                  // The message of the finished rollover is closed before the dashboard is brought
                  // back.
                  c->click(c->buttonWithText(QStringLiteral("Ok")));
                  showDashboard(c);
              },
              [c] { return panelShown(c, true); }});
    tour.add({QStringLiteral("66-undo-confirmation"), [c] { c->click(QStringLiteral("undoRolloverButton")); },
              [c] { return c->find(QStringLiteral("confirmUndoButton")) != nullptr; }});
    tour.add({QStringLiteral("67-undo-done"), [c] { c->click(QStringLiteral("confirmUndoButton")); },
              [c] { return c->buttonWithText(QStringLiteral("Ok")) != nullptr; }});
}

} // namespace vantora
