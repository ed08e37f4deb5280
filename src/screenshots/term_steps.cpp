/*
 * Adds the screenshot steps for a new session, the pre-registration list, the archive and the end
 * of a session. Actions click side bar items or fill selectors through the shared context, and
 * checks report when the screen has its content. The archive steps form a chain: the session,
 * level and sublevel chosen in one step fill the group selector that the next step uses for its
 * search. Two checks also click a button themselves, because the screen holding it may not be laid
 * out when the action runs.
 */
#include "tour_steps.h"

#include "const/load_state_view.h"
#include "views/archive_view_selectors.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace vantora {

namespace {
// Builds the object name of a side bar entry, so index 5 gives "sideBarItem_5".
QString sideBarItem(int index)
{
    return QStringLiteral("sideBarItem_%1").arg(index);
}

void choose(const TourContext *c, const char *selector, const QString &text)
{
    TourContext::choose(c->find<QComboBox>(QLatin1String(selector)), text);
}

// A view that is missing or of another type counts as not shown, so a check can call this before
// the screen exists.
bool contentShown(const TourContext *c, const char *stateName)
{
    auto *state = qobject_cast<LoadStateView *>(c->find(QLatin1String(stateName)));
    return state && state->state() == LoadStateView::State::Content;
}
} // namespace

void addTermSteps(ScreenshotTour &tour, TourContext &context)
{
    TourContext *c = &context;
    tour.add({QStringLiteral("30-new-session"),
              [c] {
                  c->navigator()->popToFirst();
                  c->click(sideBarItem(0));
              },
              [c] {
                  // The dashboard is shown once the shell has laid it out.
                  if (c->topName() != QLatin1String("addNewSession"))
                      c->click(QStringLiteral("tileSession"));
                  // The name is read again after the click, so the check can succeed in the same
                  // call that opened the screen. Once the screen is on top, later calls no longer
                  // click.
                  return c->topName() == QLatin1String("addNewSession");
              }});
    tour.add({QStringLiteral("31-new-session-confirmation"),
              [c] { c->click(QStringLiteral("createNewSessionButton")); },
              [c] { return c->find(QStringLiteral("alertTitle")) != nullptr; }});
    tour.add({QStringLiteral("32-pre-registration"),
              [c] {
                  c->navigator()->popToFirst();
                  c->click(sideBarItem(5));
              },
              [c] {
                  auto *list = qobject_cast<QAbstractItemView *>(c->find(QStringLiteral("preRegistrationList")));
                  return list && list->model()->rowCount() > 0;
              }});
    tour.add({QStringLiteral("33-archive"), [c] { c->click(sideBarItem(6)); },
              [c] { return contentShown(c, "sessionSelectorState"); }});
    tour.add({QStringLiteral("34-archive-groups"),
              [c] {
                  // These three choices narrow the groups, and the check holds the tour back until
                  // the group selector is enabled and filled.
                  choose(c, "sessionSelector", QStringLiteral("2026-02-02"));
                  choose(c, "levelSelector", QStringLiteral("KET"));
                  choose(c, "sublevelSelector", QStringLiteral("1"));
              },
              [c] {
                  auto *groups = qobject_cast<QComboBox *>(c->find(QStringLiteral("groupSelector")));
                  return groups && groups->isEnabled() && groups->count() > 0;
              }});
    tour.add({QStringLiteral("35-archive-students"),
              [c] {
                  choose(c, "groupSelector", QStringLiteral("Group 1"));
                  c->click(QStringLiteral("searchButton"));
              },
              [c] { return contentShown(c, "archiveStudents"); }});
    tour.add({QStringLiteral("36-end-session-confirmation"),
              [c] {
                  // Going to another entry and back leaves the chosen filters and search results
                  // of the previous step behind.
                  c->click(sideBarItem(0));
                  c->click(sideBarItem(6));
              },
              [c] {
                  // A fresh archive, with "End Session" again once it is laid out.
                  if (c->topName() == QLatin1String("customScreen1"))
                      c->click(QStringLiteral("endSessionButton"));
                  // When the alert's screen has taken the top place from the archive, the
                  // condition above stops further clicks.
                  return c->find(QStringLiteral("alertTitle")) != nullptr;
              }});
}

} // namespace vantora
