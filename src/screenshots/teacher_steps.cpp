/*
 * Adds the screenshot steps for the teachers' area: the list, the delete confirmation, the edit
 * screen, and the add-teacher form with an alert on it. Each step pairs a name with an action that
 * drives the window through the context and a check that tells whether the wanted screen is there.
 * The steps lean on the state left by the one before: editing first cancels the dialog that the
 * delete step opened, and the form is filled on the screen opened from the dashboard tile. They
 * therefore have to run in the order in which they are added.
 */
#include "tour_steps.h"

#include "route_names.h"
#include "toolkit/card_list_view.h"
#include "toolkit/side_bar.h"
#include "toolkit/side_bar_cell.h"
#include "views/managing_teachers_delegate.h"

namespace vantora {

namespace {
// A missing side bar is tolerated, a wrong index is not: it must be a valid position in cells().
void selectShellEntry(const TourContext *c, int index)
{
    if (auto *bar = qobject_cast<SideBar *>(c->find(QStringLiteral("sideBar"))))
        bar->cells().at(index)->click();
}

// Presses a button on the first card of the teachers list.
void pressFirstCard(const TourContext *c, int action)
{
    auto *list = qobject_cast<CardListView *>(c->find(QStringLiteral("teachersList")));
    if (list && list->model()->rowCount() > 0)
        list->pressAction(list->model()->index(0, 0), action);
}
} // namespace

void addTeacherSteps(ScreenshotTour &tour, TourContext &context)
{
    TourContext *c = &context;
    tour.add({QStringLiteral("50-teachers-list"),
              [c] {
                  c->navigator()->popToFirst();
                  selectShellEntry(c, 2);
              },
              [c] {
                  auto *list = qobject_cast<CardListView *>(c->find(QStringLiteral("teachersList")));
                  // Waiting for a row matters to the next step, because pressFirstCard() silently
                  // does nothing on an empty list.
                  return list && list->isVisible() && list->model()->rowCount() > 0;
              }});
    tour.add({QStringLiteral("51-delete-teacher-confirmation"),
              [c] { pressFirstCard(c, ManagingTeachersDelegate::Delete); },
              [c] { return c->topName() == QLatin1String("confirmationDialog"); }});
    tour.add({QStringLiteral("52-edit-teacher"),
              [c] {
                  // The dialog of the previous step has to go first, so that the teachers list is
                  // reachable again for pressFirstCard().
                  c->click(QStringLiteral("cancelDeleteTeacher"));
                  pressFirstCard(c, ManagingTeachersDelegate::Edit);
              },
              [c] { return c->topName() == QLatin1String("editTeacher"); }});
    tour.add({QStringLiteral("53-dashboard-again"),
              [c] {
                  c->navigator()->popToFirst();
                  selectShellEntry(c, 0);
              },
              [c] { return c->find(QStringLiteral("tileAddTeacher")) != nullptr; }});
    tour.add({QStringLiteral("54-add-teacher"), [c] { c->click(QStringLiteral("tileAddTeacher")); },
              [c] { return c->topName() == QLatin1String("addTeacher"); }});
    tour.add({QStringLiteral("55-add-teacher-refused-address"),
              [c] {
                  c->fill(QStringLiteral("familyNameField"), QStringLiteral("Haddad"));
                  c->fill(QStringLiteral("nameField"), QStringLiteral("Sara"));
                  c->fill(QStringLiteral("phoneNumberField"), QStringLiteral("0550 12 34 56"));
                  c->fill(QStringLiteral("emailField"), QStringLiteral("samia@demo-school.test"));
                  c->fill(QStringLiteral("addressField"), QStringLiteral("3 Cedar Road"));
                  c->click(QStringLiteral("addTeacherButton"));
              },
              [c] { return c->find(QStringLiteral("alertTitle")) != nullptr; }});
}

} // namespace vantora
