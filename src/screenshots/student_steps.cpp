/*
 * Queues the steps about students: down the levels to a group's roster, through its dialogs, on to
 * one student's page and grades, and finally the forms for a new parent and student. Each click
 * relies on the screen the previous step left open, so dialogs are popped at the start of the step
 * that follows them. Widgets are found by object name, and some of these are the visible labels,
 * such as "KET" or "Group 1".
 */
#include "tour_steps.h"

#include "route_arguments.h"
#include "route_names.h"
#include "toolkit/side_bar.h"
#include "toolkit/side_bar_cell.h"

#include <QComboBox>

namespace vantora {

namespace {
// Stricter than shows(): the named screen must be the top one, not merely present.
bool topIs(const TourContext *c, const char *name)
{
    return c->topName() == QLatin1String(name);
}

// Tells that a widget can be found, not that it has finished loading.
bool shows(const TourContext *c, const char *objectName)
{
    return c->find(QLatin1String(objectName)) != nullptr;
}
} // namespace

void addStudentSteps(ScreenshotTour &tour, TourContext &context)
{
    TourContext *c = &context;
    tour.add({QStringLiteral("10-manage-students"),
              [c] {
                  if (auto *bar = qobject_cast<SideBar *>(c->find(QStringLiteral("sideBar"))))
                      bar->cells().at(1)->click();
              },
              [c] { return shows(c, "manageStudentView"); }});
    // The level's card serves as proof that the second list has replaced the first, and is what
    // the next step clicks.
    tour.add({QStringLiteral("11-manage-students-over-12"), [c] { c->click(QStringLiteral("toggleSecond")); },
              [c] { return shows(c, "KET"); }});
    tour.add({QStringLiteral("12-sub-levels"), [c] { c->click(QStringLiteral("KET")); },
              [c] { return topIs(c, "sublevelsView"); }});
    tour.add({QStringLiteral("13-groups"), [c] { c->click(QStringLiteral("Level 1")); },
              [c] { return topIs(c, "groupsView") && shows(c, "Group 1"); }});
    tour.add({QStringLiteral("14-roster"), [c] { c->click(QStringLiteral("Group 1")); },
              [c] { return topIs(c, "studentsList") && shows(c, "studentCard"); }});
    tour.add({QStringLiteral("15-roster-unpayed"),
              [c] {
                  // Entries count from 0, so this is the third filter. The roster is on top
                  // already, which makes the condition true at once; the tour's settle time is
                  // what lets the filtered list appear.
                  if (auto *filter = qobject_cast<QComboBox *>(c->find(QStringLiteral("filterBox"))))
                      filter->setCurrentIndex(2);
              },
              [c] { return topIs(c, "studentsList"); }});
    // Whatever covers the roster counts as the dialog, so its name isn't needed here.
    tour.add({QStringLiteral("16-teacher-dialog"), [c] { c->click(QStringLiteral("teacherButton")); },
              [c] { return !topIs(c, "studentsList"); }});
    tour.add({QStringLiteral("17-all-students-picker"),
              [c] {
                  // Closes the teacher dialog, because the button clicked next belongs to the
                  // roster beneath.
                  c->navigator()->pop();
                  c->click(QStringLiteral("addStudentButton"));
              },
              [c] { return shows(c, "allStudentsList"); }});
    tour.add({QStringLiteral("18-student-information"),
              [c] {
                  c->navigator()->pop();
                  c->navigator()->pushNamed(routes::studentInformationScreen(), QVariant::fromValue(c->sample.student));
              },
              [c] { return shows(c, "studentDetails"); }});
    tour.add({QStringLiteral("19-delete-student-dialog"), [c] { c->click(QStringLiteral("deleteStudentButton")); },
              [c] { return shows(c, "alertTitle"); }});
    tour.add({QStringLiteral("20-grades"),
              [c] {
                  // Takes the deletion dialog away without pressing its buttons, as later steps
                  // still need this student.
                  c->navigator()->pop();
                  if (auto *bar = qobject_cast<SideBar *>(c->find(QStringLiteral("sideBar"))))
                      bar->cells().at(2)->click();
              },
              [c] { return shows(c, "gradesView") && !shows(c, "progressIndicator"); }});
    tour.add({QStringLiteral("21-add-mark-dialog"), [c] { c->click(QStringLiteral("addAMarkButton")); },
              [c] { return topIs(c, "addMarkDialog"); }});
    tour.add({QStringLiteral("22-parent-information"),
              [c] {
                  // Drops the mark dialog and the student page together, then opens the parent
                  // form with no argument.
                  c->navigator()->popToFirst();
                  c->navigator()->pushNamed(routes::parentInfo());
              },
              [c] { return topIs(c, "parentInformation"); }});
    tour.add({QStringLiteral("23-parent-picker"), [c] { c->click(QStringLiteral("parentsAlreadyExistButton")); },
              [c] { return !topIs(c, "parentInformation"); }});
    tour.add({QStringLiteral("24-add-student"),
              [c] {
                  // Leaves the picker without choosing a parent, so the form beneath is filled in
                  // as for a new one. The fields come before the button, which carries them on to
                  // the student form.
                  c->navigator()->pop();
                  c->fill(QStringLiteral("familyNameField"), QStringLiteral("Karim Haddad"));
                  c->fill(QStringLiteral("phoneNumberField"), QStringLiteral("0555 111 222"));
                  c->fill(QStringLiteral("nameField"), QStringLiteral("Lina"));
                  c->fill(QStringLiteral("emailField"), QStringLiteral("haddad@family.test"));
                  c->fill(QStringLiteral("proffessionField"), QStringLiteral("Engineer"));
                  c->fill(QStringLiteral("addressField"), QStringLiteral("12 Rue des Jardins"));
                  c->click(QStringLiteral("continueButton"));
              },
              [c] { return topIs(c, "addStudent"); }});
}

} // namespace vantora
