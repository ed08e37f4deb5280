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
    layOutAndPaint(screen);
    return true;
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
        layOutAndPaint(screen);
        return true;
    };
    return timeScreen(QStringLiteral("screen: a student's marks"), SchoolPlan::GradesPerStudent, 100.0, settings,
                      [student] { return new GradesView(student); }, shown);
}

// The picker as it rises in the registration's bottom sheet.
QWidget *makePicker()
{
    return new ParentPicker;
}

Measurement timePickerFirstScreen(const DeploymentSettings &settings, const SchoolFixture &)
{
    auto shown = [](QWidget &screen) {
        QListView *list = static_cast<ParentPicker &>(screen).list();
        if (!list->isVisible() || list->model()->rowCount() == 0)
            return false;
        layOutNow();
        // The list lays its rows out at its next turn of the event loop; now instead.
        list->doItemsLayout();
        if (!list->indexAt(QPoint(1, 1)).isValid())
            return false;
        screen.repaint();
        return true;
    };
    return timeScreen(QStringLiteral("screen: parent picker, first screenful"), SchoolPlan::Parents, 100.0, settings,
                      makePicker, shown);
}

Measurement timePickerWholeList(const DeploymentSettings &settings, const SchoolFixture &)
{
    auto shown = [](QWidget &screen) {
        const auto &picker = static_cast<ParentPicker &>(screen);
        if (!picker.list()->isVisible() || picker.model()->rowCount() != SchoolPlan::Parents)
            return false;
        layOutAndPaint(screen);
        return true;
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
