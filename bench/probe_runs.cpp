/*
 * Runs the probes one after another, so that none competes with another for the machine, and
 * gathers their measurements in the order of the calls. Each batch passes through printed() on its
 * way, which shows it at once and returns it unchanged.
 */
#include "probe_runs.h"

#include "child_probe.h"
#include "screen_timings.h"
#include "start_up_timing.h"

#include <cstdio>

namespace vantora::bench {

namespace {

QList<Measurement> printed(QList<Measurement> measurements)
{
    // as_const keeps the loop from detaching, and so copying, a list that shares its data.
    for (const Measurement &m : std::as_const(measurements)) {
        // A measurement of memory alone has no time to show: its line is the name followed by the
        // memory.
        if (m.timed)
            std::printf("  %-44s median %.1f ms", qPrintable(m.operation), m.serviceMs);
        else
            std::printf("  %-44s", qPrintable(m.operation));
        if (m.memoryMb)
            std::printf(", memory %.1f MB", *m.memoryMb);
        std::printf("\n");
    }
    // Output to a pipe or file is buffered in blocks; without the flush these lines could appear
    // much later.
    std::fflush(stdout);
    return measurements;
}

} // namespace

QList<Measurement> measureInProbes(const QString &folder)
{
    std::printf("Timing screens and start-up, each in a process of its own\n");
    QList<Measurement> results;
    const qsizetype screens = screenTimings().size();
    // The child gets only an index, so screenTimings() must have the same order in both processes.
    for (qsizetype i = 0; i < screens; ++i)
        results += printed(ChildProbe::run(QStringLiteral("screen"), folder, QString::number(i)));
    results += printed({timeStartUp(folder, false), timeStartUp(folder, true)});
    // These names must be keys of probesByName(), since runProbe refuses others.
    results += printed(ChildProbe::run(QStringLiteral("picker-change"), folder));
    results += printed(ChildProbe::run(QStringLiteral("roster-change"), folder));
    results += printed(ChildProbe::run(QStringLiteral("payments-change"), folder));
    results += printed(ChildProbe::run(QStringLiteral("overview-change"), folder));
    results += printed(ChildProbe::run(QStringLiteral("delivery-memory"), folder));
    results += printed(ChildProbe::run(QStringLiteral("program-memory"), folder));
    results += printed(ChildProbe::run(QStringLiteral("next-term"), folder));
    results += printed(ChildProbe::run(QStringLiteral("sheets"), folder));
    results += printed(ChildProbe::run(QStringLiteral("front-desk"), folder));
    return results;
}

} // namespace vantora::bench
