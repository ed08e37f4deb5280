/*
 * Times how long a commit by another process takes to reach an open screen. A child probe makes
 * the write and announces its own clock reading; this process pumps events until the change shows
 * and subtracts the two, so both must read the same clock.
 */
#include "change_probe.h"

#include "child_probe.h"
#include "event_pump.h"
#include "monotonic_clock.h"
#include "read_comparison.h"

#include "core/backend/backend_error.h"

#include <memory>

namespace vantora::bench {

double writeUntilShown(const ProbeContext &context, const QString &writer, const QString &argument,
                       const std::function<bool()> &shown, const QString &screen)
{
    const std::unique_ptr<QProcess> process = ChildProbe::start(writer, context.folder, argument);
    const qint64 writtenNs = ChildProbe::waitFor(*process, QStringLiteral("written")).toLongLong();
    if (!pumpUntil(shown))
        throw BackendError(QStringLiteral("The %1 did not show another program's change within a minute").arg(screen));
    const double ms = double(monotonicNs() - writtenNs) / 1e6;
    // Comes after the time is taken, so that the writer's own exit is not counted.
    process->waitForFinished();
    return ms;
}

double changeUntilShown(const ProbeContext &context, const QString &studentId, const QString &field,
                        const QString &value, const std::function<bool(const QString &)> &shown,
                        const QString &screen)
{
    // The writer gets everything in one argument, such as s1=familyName=Ann for the id s1.
    return writeUntilShown(context, QStringLiteral("write-student"), studentId + u'=' + field + u'=' + value,
                           [&] { return shown(value); }, screen);
}

void reportChangeTimes(const QString &operation, const std::vector<double> &times)
{
    Measurement measurement;
    measurement.operation = operation;
    measurement.rows = 1;
    measurement.runs = int(times.size());
    measurement.targetMs = 500.0;
    describeTimes(measurement, times);
    ChildProbe::report(measurement);
}

} // namespace vantora::bench
