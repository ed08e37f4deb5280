/*
 * Times the program's start by launching it repeatedly as a child process and waiting for its
 * "ready" line. The profile name passed to the child decides which home screen it expects.
 */
#include "start_up_timing.h"

#include "child_probe.h"
#include "read_comparison.h"

namespace vantora::bench {

namespace {

constexpr int kRuns = 5;
constexpr double kTargetMs = 1000.0;

double startOnce(const QString &folder, const QString &profile)
{
    QElapsedTimer clock;
    clock.start();
    const std::unique_ptr<QProcess> program = ChildProbe::start(QStringLiteral("start-up"), folder, profile);
    ChildProbe::waitFor(*program, QStringLiteral("ready"));
    // Read before the wait below, so the program's shutdown does not count.
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    // Lets this process end first, so that it does not compete with the next run.
    program->waitForFinished();
    return ms;
}

} // namespace

Measurement timeStartUp(const QString &folder, bool signedIn)
{
    const QString profile = signedIn ? QStringLiteral("signed-in") : QStringLiteral("signed-out");
    // The warm-up: its time is dropped.
    startOnce(folder, profile);
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i)
        times.push_back(startOnce(folder, profile));
    Measurement measurement;
    measurement.operation = signedIn ? QStringLiteral("start-up to the main shell (signed in)")
                                     : QStringLiteral("start-up to the login screen");
    measurement.runs = kRuns;
    measurement.targetMs = kTargetMs;
    describeTimes(measurement, times);
    return measurement;
}

} // namespace vantora::bench
