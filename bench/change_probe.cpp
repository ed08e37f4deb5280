#include "change_probe.h"

#include "child_probe.h"
#include "event_pump.h"
#include "monotonic_clock.h"
#include "read_comparison.h"

#include "core/backend/backend_error.h"

#include <memory>

namespace vantora::bench {

double changeUntilShown(const ProbeContext &context, const QString &studentId, const QString &familyName,
                        const std::function<bool(const QString &)> &shown, const QString &screen)
{
    const std::unique_ptr<QProcess> writer =
        ChildProbe::start(QStringLiteral("write-student"), context.folder, studentId + u'=' + familyName);
    const qint64 writtenNs = ChildProbe::waitFor(*writer, QStringLiteral("written")).toLongLong();
    if (!pumpUntil([&] { return shown(familyName); }))
        throw BackendError(QStringLiteral("The %1 did not show another program's change within a minute").arg(screen));
    const double ms = double(monotonicNs() - writtenNs) / 1e6;
    writer->waitForFinished();
    return ms;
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
