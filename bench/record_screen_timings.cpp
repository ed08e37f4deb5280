#include "record_screen_timings.h"

#include "screen_timer.h"

#include "const/custom_grade_container.h"
#include "const/custom_information_display.h"
#include "const/load_state_view.h"
#include "views/grades_view.h"
#include "views/parent_picker.h"
#include "views/parent_picker_model.h"
#include "views/parents_information_view.h"
#include "views/students_information_view.h"

#include <QListView>

namespace vantora::bench {

namespace {

using Lines = QList<QPair<QString, QString>>;

// Shown once the rows named `rowName` followed by their number show these lines, each
// on screen with its label and value.
bool showsLines(QWidget &screen, const QString &rowName, const Lines &lines)
{
    for (qsizetype row = 0; row < lines.size(); ++row) {
        const auto *line = screen.findChild<CustomInformationDisplay *>(rowName.arg(row));
        if (!line || !line->isVisible() || line->label() != lines.at(row).first
            || line->value() != lines.at(row).second)
            return false;
    }
    return paintedNow(screen);
}

Measurement timeStudentDetails(const DeploymentSettings &settings, const SchoolFixture &fixture)
{
    const StudentModel student = fixture.gradedStudent;
    const Lines lines = StudentsInformationView::rows(student, fixture.rosterGroup);
    return timeScreen(
        QStringLiteral("screen: student's information"), lines.size(), 100.0, settings,
        [student] { return new StudentsInformationView(student); },
        [lines](QWidget &screen) { return showsLines(screen, QStringLiteral("studentInformationRow_%1"), lines); });
}

Measurement timeParentDetails(const DeploymentSettings &settings, const SchoolFixture &fixture)
{
    const StudentModel student = fixture.gradedStudent;
    const Lines lines = ParentsInformationView::rows(fixture.gradedStudentParent);
    return timeScreen(
        QStringLiteral("screen: student's parents"), lines.size(), 100.0, settings,
        [student] { return new ParentsInformationView(student); },
        [lines](QWidget &screen) {
            return static_cast<ParentsInformationView &>(screen).state()->state() == LoadStateView::State::Content
                   && showsLines(screen, QStringLiteral("parentInformationRow_%1"), lines);
        });
}

Measurement timeGrades(const DeploymentSettings &settings, const SchoolFixture &fixture)
{
    const StudentModel student = fixture.gradedStudent;
    auto shown = [student](QWidget &screen) {
        int cards = 0;
        for (const GradesContainer *card : screen.findChildren<GradesContainer *>()) {
            if (!card->isVisible() || card->grade().student != student.id)
                return false;
            ++cards;
        }
        if (cards != SchoolPlan::GradesPerStudent)
            return false;
        return paintedNow(screen);
    };
    return timeScreen(QStringLiteral("screen: a student's marks"), SchoolPlan::GradesPerStudent, 100.0, settings,
                      [student] { return new GradesView(student); }, shown);
}

// The picker as it rises in the registration's bottom sheet.
QWidget *makePicker()
{
    return new ParentPicker;
}

// The list lays its rows out and paints them at its next turn of the event loop; this
// does it now, once the window is on screen, and tells whether rows were painted.
bool rowsPainted(QWidget &screen, QListView *list)
{
    if (!exposed(screen))
        return false;
    layOutNow();
    list->doItemsLayout();
    return list->indexAt(QPoint(1, 1)).isValid() && paintedNow(screen);
}

// The picker reads every parent at once: its first screenful is the whole list, and
// both moments are timed so that a list read in batches shows the difference.
Measurement timePickerFirstScreen(const DeploymentSettings &settings, const SchoolFixture &)
{
    auto shown = [](QWidget &screen) {
        QListView *list = static_cast<ParentPicker &>(screen).list();
        return list->isVisible() && list->model()->rowCount() > 0 && rowsPainted(screen, list);
    };
    return timeScreen(QStringLiteral("screen: parent picker, first screenful"), SchoolPlan::Parents, 100.0, settings,
                      makePicker, shown);
}

Measurement timePickerWholeList(const DeploymentSettings &settings, const SchoolFixture &)
{
    auto shown = [](QWidget &screen) {
        auto &picker = static_cast<ParentPicker &>(screen);
        return picker.list()->isVisible() && picker.model()->rowCount() == SchoolPlan::Parents
               && rowsPainted(screen, picker.list());
    };
    return timeScreen(QStringLiteral("screen: parent picker, every parent listed"), SchoolPlan::Parents, 300.0,
                      settings, makePicker, shown);
}

} // namespace

QList<ScreenTiming> recordScreenTimings()
{
    return {timeStudentDetails, timeParentDetails, timeGrades, timePickerFirstScreen, timePickerWholeList};
}

} // namespace vantora::bench
