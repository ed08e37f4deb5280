/*
 * Gathers the screen timings into one list and times two student screens itself. Each of those two
 * gives timeScreen() a factory that builds a fresh widget and a predicate that tells when its data
 * is there; timeScreen() opens and closes a widget for each run and keeps the default backend app
 * up around them. The list holds callables, which do their work when a caller invokes one with
 * settings and a fixture.
 */
#include "screen_timings.h"

#include "event_screen_timings.h"
#include "form_screen_timings.h"
#include "payments_view_timing.h"
#include "record_screen_timings.h"
#include "report_screen_timings.h"
#include "screen_timer.h"
#include "search_screen_timing.h"
#include "shell_screen_timings.h"
#include "teachers_list_timing.h"
#include "term_screen_timings.h"

#include "components/all_students.h"
#include "components/all_students_model.h"
#include "views/students_list.h"

namespace vantora::bench {

namespace {

Measurement timeRoster(const DeploymentSettings &settings, const SchoolFixture &fixture)
{
    const QVariant argument = QVariantList{fixture.rosterGroupId, fixture.currentSessionId};
    auto make = [argument] { return new StudentsList(argument); };
    // isHidden() looks at the card's own state, so a card counts even while a parent is not
    // visible yet. The count must match exactly: with 29 of 30 cards the wait goes on.
    auto shown = [](QWidget &screen) {
        const QList<QWidget *> cards = screen.findChildren<QWidget *>(QStringLiteral("studentCard"));
        return std::count_if(cards.begin(), cards.end(), [](QWidget *card) { return !card->isHidden(); })
               == SchoolPlan::RosterSize;
    };
    return timeScreen(QStringLiteral("screen: roster of a 30-student group"), SchoolPlan::RosterSize, 100.0, settings,
                      make, shown);
}

Measurement timePicker(const DeploymentSettings &settings, const SchoolFixture &fixture)
{
    const QVariant argument = QVariantList{fixture.rosterGroupId, fixture.currentSessionId};
    // Lives on this frame, which outlasts the pickers that point to it: timeScreen() destroys each
    // one before it returns.
    QObject context;
    auto make = [argument, &context] {
        return new AllStudents(argument, &context, [](const QString &) {});
    };
    // The cast is unchecked and holds because the factory above built the widget. Rows in the
    // model are what counts here, not painted ones.
    auto shown = [](QWidget &screen) {
        auto *picker = static_cast<AllStudents *>(&screen);
        return picker->model()->rowCount() == SchoolPlan::Students;
    };
    // Also held to 200 MB of memory, printed with the time.
    return timeScreen(QStringLiteral("screen: all-students picker, first list"), SchoolPlan::Students, 300.0, settings,
                      make, shown);
}

} // namespace

QList<ScreenTiming> screenTimings()
{
    return QList<ScreenTiming>{timeRoster, timePicker, timeTeachersList, timePaymentsFirstScreen,
                               timePaymentsWholeList}
           + eventScreenTimings() + termScreenTimings() + shellScreenTimings() + recordScreenTimings()
           + formScreenTimings() + searchScreenTimings() + reportScreenTimings();
}

} // namespace vantora::bench
