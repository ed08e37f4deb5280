/*
 * Times the overview screen and two report card runs, each by handing timeScreen a factory for the
 * widget and a predicate that tells when it is shown. Expected sizes come from SchoolPlan, so a
 * screen with partial data does not count as shown. Both card runs share windowPrinting, which
 * starts the printing, and previewDrawn, which recognises the result.
 */
#include "report_screen_timings.h"

#include "screen_timer.h"

#include "components/report_card_printing.h"
#include "core/services/firebase_connect.h"
#include "main_window.h"
#include "my_app.h"
#include "toolkit/document_pages_view.h"
#include "toolkit/document_preview_page.h"
#include "views/overview_view.h"
#include "views/overview_view_level_chart.h"
#include "views/overview_view_levels_model.h"

#include <QChartView>

namespace vantora::bench {

namespace {

// The distinct levels and sub-levels of the current session's groups.
int currentCells()
{
    // A set, because many groups share a cell: the current session's groups cover all 32 cells, so
    // the result is 32.
    QSet<QPair<QString, QString>> cells;
    const QString current = SchoolPlan::fixture().currentSessionId;
    for (int index = 0; index < SchoolPlan::Groups; ++index) {
        const GroupModel group = SchoolPlan::group(index);
        if (group.sessionId == current)
            cells.insert({*group.level, *group.sublevel});
    }
    return int(cells.size());
}

Measurement timeOverview(const DeploymentSettings &settings, const SchoolFixture &)
{
    const int cells = currentCells();
    auto shown = [cells](QWidget &screen) {
        auto *view = static_cast<OverviewView *>(&screen);
        // The row count must match before painting counts, so a chart drawn with no data or only
        // some of it is not taken as done.
        if (view->levelChart()->model()->rowCount() != cells || !view->levelChart()->chartView()->isVisible())
            return false;
        return paintedNow(screen);
    };
    return timeScreen(QStringLiteral("screen: overview, open to chart drawn"), cells, 150.0, settings,
                      [] { return new OverviewView; }, shown);
}

// The window with a page that starts the report cards as the grades page and the roster
// do; shown once the preview is on top with its first page drawn.
template<class Read>
QWidget *windowPrinting(Read read)
{
    auto *window = new MainWindow;
    window->navigator()->setRouteTable(MyApp::routeTable());
    auto *page = new QWidget;
    window->navigator()->push(page);
    // read() is called here, inside the factory, so the fetch starts with the window and not
    // earlier.
    ReportCardPrinting::start(page, read(), QString());
    return window;
}

bool previewDrawn(QWidget &window, int pages)
{
    // The cast gives null while the blank starting page is still on top.
    auto *preview = qobject_cast<DocumentPreviewPage *>(static_cast<MainWindow &>(window).navigator()->top()->widget);
    // One page per card is expected in the document, but only one needs to be rendered.
    if (!preview || preview->document().pageCount() != pages || preview->pages()->renderedPages() < 1)
        return false;
    return paintedNow(window);
}

Measurement timeStudentCard(const DeploymentSettings &settings, const SchoolFixture &fixture)
{
    const QString student = fixture.gradedStudentId;
    const QString term = fixture.currentSessionId;
    auto make = [student, term] {
        return windowPrinting([student, term] {
            // The single card is wrapped in a list so that it takes the same route as a group's
            // cards.
            return FirebaseConnect().getReportCard(student, term).then(
                [](const ReportCard &card) { return QList<ReportCard>{card}; });
        });
    };
    return timeScreen(QStringLiteral("report card of one student, to its preview"), 1, 300.0, settings, make,
                      [](QWidget &window) { return previewDrawn(window, 1); });
}

Measurement timeGroupCards(const DeploymentSettings &settings, const SchoolFixture &fixture)
{
    const QString group = fixture.rosterGroupId;
    auto make = [group] { return windowPrinting([group] { return FirebaseConnect().getGroupReportCards(group); }); };
    // The label spells out 30, so it must change together with RosterSize.
    return timeScreen(QStringLiteral("report cards of a 30-student group, to the preview"), SchoolPlan::RosterSize,
                      3000.0, settings, make, [](QWidget &window) { return previewDrawn(window, SchoolPlan::RosterSize); });
}

} // namespace

QList<ScreenTiming> reportScreenTimings()
{
    return {timeOverview, timeStudentCard, timeGroupCards};
}

} // namespace vantora::bench
