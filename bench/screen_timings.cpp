#include "screen_timings.h"

#include "payments_view_timing.h"
#include "process_memory.h"
#include "teachers_list_timing.h"

#include "components/all_students.h"
#include "components/all_students_model.h"
#include "core/backend/backend_app.h"
#include "toolkit/fonts.h"
#include "views/students_list.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace vantora::bench {

namespace {

constexpr int kRuns = 5;
constexpr qint64 kGiveUpMs = 60000;

// Opens a fresh screen, pumps events until it shows its data and returns the time taken;
// -1 when it never did. The screen reads through the default backend app.
double openUntilShown(const std::function<QWidget *()> &makeScreen, const std::function<bool(QWidget &)> &shown)
{
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QWidget> screen(makeScreen());
    screen->resize(1280, 720);
    screen->show();
    while (!shown(*screen)) {
        if (clock.elapsed() > kGiveUpMs)
            return -1;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    screen.reset();
    BackendApp::defaultApp().waitForIdle();
    QApplication::processEvents();
    return ms;
}

Measurement timeRoster(const DeploymentSettings &settings, const SchoolFixture &fixture)
{
    const QVariant argument = QVariantList{fixture.rosterGroupId, fixture.currentSessionId};
    auto make = [argument] { return new StudentsList(argument); };
    auto shown = [](QWidget &screen) {
        const QList<QWidget *> cards = screen.findChildren<QWidget *>(QStringLiteral("studentCard"));
        return std::count_if(cards.begin(), cards.end(), [](QWidget *card) { return !card->isHidden(); })
               == SchoolPlan::RosterSize;
    };
    Measurement m = timeScreen(QStringLiteral("screen: roster of a 30-student group"), SchoolPlan::RosterSize,
                               settings, make, shown);
    m.targetMs = 100.0;
    return m;
}

Measurement timePicker(const DeploymentSettings &settings, const SchoolFixture &fixture)
{
    const QVariant argument = QVariantList{fixture.rosterGroupId, fixture.currentSessionId};
    QObject context;
    auto make = [argument, &context] {
        return new AllStudents(argument, &context, [](const QString &) {});
    };
    auto shown = [](QWidget &screen) {
        auto *picker = static_cast<AllStudents *>(&screen);
        return picker->model()->rowCount() == SchoolPlan::Students;
    };
    Measurement m = timeScreen(QStringLiteral("screen: all-students picker, first list"), SchoolPlan::Students,
                               settings, make, shown);
    m.targetMs = 300.0; // and 200 MB of memory, printed with the time
    return m;
}

} // namespace

Measurement timeScreen(const QString &operation, qsizetype rows, const DeploymentSettings &settings,
                       const std::function<QWidget *()> &makeScreen, const std::function<bool(QWidget &)> &shown)
{
    BackendApp::initializeDefault(settings);
    loadApplicationFonts();
    openUntilShown(makeScreen, shown); // warm-up
    QList<double> times;
    for (int i = 0; i < kRuns; ++i)
        times.append(openUntilShown(makeScreen, shown));
    BackendApp::shutdownDefault();
    std::sort(times.begin(), times.end());
    Measurement measurement;
    measurement.operation = operation;
    measurement.rows = rows;
    measurement.runs = kRuns;
    measurement.serviceMs = times.at(kRuns / 2);
    std::printf("%s: median %.1f ms, peak memory so far %lld MB\n", qPrintable(operation), measurement.serviceMs,
                ProcessMemory::kilobytes("VmHWM") / 1024);
    return measurement;
}

QList<ScreenTiming> screenTimings()
{
    return {timeRoster, timePicker, timeTeachersList, timePaymentsFirstScreen, timePaymentsWholeList};
}

} // namespace vantora::bench
