#include "payments_view_timing.h"

#include "process_memory.h"

#include "core/backend/backend_app.h"
#include "toolkit/fonts.h"
#include "views/manage_payment_model.h"
#include "views/manage_payment_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace vantora::bench {

namespace {

constexpr int kRuns = 5;
constexpr qint64 kGiveUpMs = 120000;
// The body of the main shell in a 1280 × 720 window.
const QSize kViewSize(1210, 656);

struct PaymentsRun
{
    double firstScreenMs = -1;
    double wholeListMs = -1;
    double longestStallMs = 0;
    qint64 rows = 0;
    qint64 rssBeforeKb = 0;
    qint64 peakKb = 0;
};

// From here on VmHWM reports the peak since this moment (Linux: "5" to clear_refs).
void restartPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// Handles events until `done`, timing each round of event handling: the longest is
// how long the window could not answer the user. False when it never got there.
template<class Done>
bool pumpUntil(Done done, const QElapsedTimer &clock, double &longestStallMs)
{
    while (!done()) {
        if (clock.elapsed() > kGiveUpMs)
            return false;
        QElapsedTimer round;
        round.start();
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        longestStallMs = std::max(longestStallMs, double(round.nsecsElapsed()) / 1e6);
        QThread::usleep(200);
    }
    return true;
}

PaymentsRun openPayments(bool wholeList)
{
    PaymentsRun run;
    BackendApp::defaultApp().waitForIdle();
    QApplication::processEvents();
    restartPeakMemory();
    run.rssBeforeKb = ProcessMemory::kilobytes("VmRSS");
    QElapsedTimer clock;
    clock.start();
    auto view = std::make_unique<ManagePayment>();
    view->resize(kViewSize);
    view->show();
    double stall = 0;
    if (pumpUntil([&view] { return view->screenShown(); }, clock, stall))
        run.firstScreenMs = double(clock.nsecsElapsed()) / 1e6;
    if (wholeList && pumpUntil([&view] { return view->isComplete(); }, clock, run.longestStallMs))
        run.wholeListMs = double(clock.nsecsElapsed()) / 1e6;
    run.rows = view->model()->rowCount();
    run.peakKb = ProcessMemory::kilobytes("VmHWM");
    view.reset();
    BackendApp::defaultApp().waitForIdle();
    QApplication::processEvents();
    return run;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

QList<PaymentsRun> timedRuns(const DeploymentSettings &settings, bool wholeList)
{
    BackendApp::initializeDefault(settings);
    loadApplicationFonts();
    openPayments(wholeList); // warm-up
    QList<PaymentsRun> runs;
    for (int i = 0; i < kRuns; ++i)
        runs.append(openPayments(wholeList));
    BackendApp::shutdownDefault();
    return runs;
}

} // namespace

Measurement timePaymentsFirstScreen(const DeploymentSettings &settings, const SchoolFixture &)
{
    const QList<PaymentsRun> runs = timedRuns(settings, false);
    QList<double> times;
    for (const PaymentsRun &run : runs)
        times.append(run.firstScreenMs);
    Measurement m;
    m.operation = QStringLiteral("screen: payments, first screenful");
    m.rows = runs.last().rows;
    m.runs = kRuns;
    m.serviceMs = median(times);
    m.targetMs = 100.0;
    std::printf("%s: median %.1f ms (rows listed by then: %lld)\n", qPrintable(m.operation), m.serviceMs,
                qint64(m.rows));
    return m;
}

Measurement timePaymentsWholeList(const DeploymentSettings &settings, const SchoolFixture &)
{
    const QList<PaymentsRun> runs = timedRuns(settings, true);
    QList<double> times;
    QList<double> stalls;
    QList<double> firstScreens;
    qint64 peakKb = 0;
    qint64 growthKb = 0;
    for (const PaymentsRun &run : runs) {
        times.append(run.wholeListMs);
        stalls.append(run.longestStallMs);
        firstScreens.append(run.firstScreenMs);
        peakKb = std::max(peakKb, run.peakKb);
        growthKb = std::max(growthKb, run.peakKb - run.rssBeforeKb);
    }
    Measurement m;
    m.operation = QStringLiteral("screen: payments, whole list");
    m.rows = runs.last().rows;
    m.runs = kRuns;
    m.serviceMs = median(times);
    m.targetMs = 3000.0;
    std::printf("%s: median %.1f ms for %lld rows (first screenful at %.1f ms); longest time without handling "
                "events %.1f ms (median of runs); peak memory while listing %.1f MB, %.1f MB above the process "
                "before opening\n",
                qPrintable(m.operation), m.serviceMs, qint64(m.rows), median(firstScreens), median(stalls),
                peakKb / 1024.0, growthKb / 1024.0);
    return m;
}

} // namespace vantora::bench
