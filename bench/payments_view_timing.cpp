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

#include <malloc.h>
#include <time.h>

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
    double firstScreenCpuMs = -1;
    double wholeListMs = -1;
    double wholeListCpuMs = -1;
    double longestStallMs = 0;
    qint64 rows = 0;
    qint64 peakKb = 0;
    qint64 heapBeforeBytes = 0;
    qint64 heapPeakBytes = 0;
};

// CPU time of every thread of the process.
double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Bytes the allocator has handed out and not had back, over every arena: unlike the
// resident size, it falls when memory is freed, so it shows what the view itself holds.
qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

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
bool pumpUntil(Done done, const QElapsedTimer &clock, PaymentsRun &run)
{
    qint64 lastSample = -1;
    while (!done()) {
        if (clock.elapsed() > kGiveUpMs)
            return false;
        QElapsedTimer round;
        round.start();
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        run.longestStallMs = std::max(run.longestStallMs, double(round.nsecsElapsed()) / 1e6);
        // Walking the heap takes a while: a few samples a second are enough.
        if (clock.elapsed() - lastSample >= 50) {
            lastSample = clock.elapsed();
            run.heapPeakBytes = std::max(run.heapPeakBytes, heapInUse());
        }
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
    run.heapBeforeBytes = heapInUse();
    const double cpuBefore = processCpuMs();
    QElapsedTimer clock;
    clock.start();
    auto view = std::make_unique<ManagePayment>();
    view->resize(kViewSize);
    view->show();
    if (pumpUntil([&view] { return view->screenShown(); }, clock, run)) {
        run.firstScreenMs = double(clock.nsecsElapsed()) / 1e6;
        run.firstScreenCpuMs = processCpuMs() - cpuBefore;
    }
    // Only the whole list's stalls count: the first screenful has its own time.
    run.longestStallMs = 0;
    if (wholeList && pumpUntil([&view] { return view->isComplete(); }, clock, run)) {
        run.wholeListMs = double(clock.nsecsElapsed()) / 1e6;
        run.wholeListCpuMs = processCpuMs() - cpuBefore;
    }
    run.rows = view->model()->rowCount();
    run.peakKb = ProcessMemory::kilobytes("VmHWM");
    run.heapPeakBytes = std::max(run.heapPeakBytes, heapInUse());
    view.reset();
    BackendApp::defaultApp().waitForIdle();
    QApplication::processEvents();
    return run;
}

double medianOf(const QList<PaymentsRun> &runs, double PaymentsRun::*field)
{
    QList<double> values;
    for (const PaymentsRun &run : runs)
        values.append(run.*field);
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

// The medians of one of the two moments, as a row of the result table.
Measurement measured(const QString &operation, const QList<PaymentsRun> &runs, double PaymentsRun::*wall,
                     double PaymentsRun::*cpu, double targetMs)
{
    Measurement m;
    m.operation = operation;
    m.rows = runs.last().rows;
    m.runs = kRuns;
    m.serviceMs = medianOf(runs, wall);
    m.serviceCpuMs = medianOf(runs, cpu);
    m.targetMs = targetMs;
    return m;
}

} // namespace

Measurement timePaymentsFirstScreen(const DeploymentSettings &settings, const SchoolFixture &)
{
    const QList<PaymentsRun> runs = timedRuns(settings, false);
    const Measurement m = measured(QStringLiteral("screen: payments, first screenful"), runs,
                                  &PaymentsRun::firstScreenMs, &PaymentsRun::firstScreenCpuMs, 100.0);
    std::printf("%s: median %.1f ms (rows listed by then: %lld)\n", qPrintable(m.operation), m.serviceMs,
                qint64(m.rows));
    return m;
}

Measurement timePaymentsWholeList(const DeploymentSettings &settings, const SchoolFixture &)
{
    const QList<PaymentsRun> runs = timedRuns(settings, true);
    qint64 peakKb = 0;
    qint64 heapGrowth = 0;
    for (const PaymentsRun &run : runs) {
        peakKb = std::max(peakKb, run.peakKb);
        heapGrowth = std::max(heapGrowth, run.heapPeakBytes - run.heapBeforeBytes);
    }
    // Within three seconds the whole list is there before anyone scrolls to its end.
    const Measurement m = measured(QStringLiteral("screen: payments, whole list"), runs, &PaymentsRun::wholeListMs,
                                   &PaymentsRun::wholeListCpuMs, 3000.0);
    std::printf("%s: median %.1f ms (CPU %.1f ms) for %lld rows, first screenful at %.1f ms; longest time without "
                "handling events %.1f ms (median of runs); heap in use rose by at most %.1f MB while listing; "
                "process peak (VmHWM) %.1f MB\n",
                qPrintable(m.operation), m.serviceMs, m.serviceCpuMs, qint64(m.rows),
                medianOf(runs, &PaymentsRun::firstScreenMs), medianOf(runs, &PaymentsRun::longestStallMs),
                double(heapGrowth) / (1024.0 * 1024.0), peakKb / 1024.0);
    return m;
}

} // namespace vantora::bench
