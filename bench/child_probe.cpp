/*
 * Starts this same program again as a probe and listens to the probe's standard output. The parent
 * side reads line by line and skips what lacks the prefix, so a probe may print other text as
 * well; the child side writes the lines that carry it. A line is gone once read: waitFor() drops
 * the events before the one it wants, so events must be awaited in the order they are announced.
 */
#include "child_probe.h"

#include "measurement_json.h"

#include "core/backend/backend_error.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <cstdio>

namespace vantora::bench {

namespace {

constexpr int kGiveUpMs = 10 * 60 * 1000;
const QString kLinePrefix = QStringLiteral("vantora-bench-probe ");
const QString kMeasurement = QStringLiteral("measurement");

[[noreturn]] void failed(const QString &name, QProcess &probe)
{
    throw BackendError(QStringLiteral("The probe %1 failed: %2").arg(name,
                           QString::fromUtf8(probe.readAllStandardError()).trimmed()));
}

// The next line the probe wrote for the benchmark, split into its event and the rest.
std::optional<std::pair<QString, QString>> nextLine(QProcess &probe)
{
    while (true) {
        while (!probe.canReadLine()) {
            // False when the time is up and also when the probe has ended, so getting no further
            // line is how the loop in run() normally stops.
            if (!probe.waitForReadyRead(kGiveUpMs))
                return std::nullopt;
        }
        const QString line = QString::fromUtf8(probe.readLine()).trimmed();
        if (!line.startsWith(kLinePrefix))
            continue;
        const QString rest = line.mid(kLinePrefix.size());
        const qsizetype blank = rest.indexOf(u' ');
        // After the prefix, "written 42" gives written and 42. Without a blank indexOf() is -1,
        // for which left() returns the whole text.
        return std::pair{rest.left(blank), blank < 0 ? QString() : rest.mid(blank + 1)};
    }
}

} // namespace

std::unique_ptr<QProcess> ChildProbe::start(const QString &name, const QString &folder, const QString &argument)
{
    auto probe = std::make_unique<QProcess>();
    QStringList arguments{QStringLiteral("--probe"), name, folder};
    if (!argument.isEmpty())
        arguments.append(argument);
    probe->start(QCoreApplication::applicationFilePath(), arguments);
    if (!probe->waitForStarted())
        throw BackendError(QStringLiteral("The probe %1 cannot start: %2").arg(name, probe->errorString()));
    return probe;
}

QString ChildProbe::waitFor(QProcess &probe, const QString &event)
{
    while (const auto line = nextLine(probe)) {
        if (line->first == event)
            return line->second;
    }
    failed(event, probe);
}

QList<Measurement> ChildProbe::run(const QString &name, const QString &folder, const QString &argument)
{
    const std::unique_ptr<QProcess> probe = start(name, folder, argument);
    QList<Measurement> measurements;
    while (const auto line = nextLine(*probe)) {
        if (line->first == kMeasurement)
            measurements.append(measurementFromJson(QJsonDocument::fromJson(line->second.toUtf8()).object()));
    }
    probe->waitForFinished(kGiveUpMs);
    // The end of the output says nothing about success, so the exit is checked before the
    // measurements are handed on.
    if (probe->exitStatus() != QProcess::NormalExit || probe->exitCode() != 0)
        failed(name, *probe);
    return measurements;
}

void ChildProbe::report(const Measurement &measurement)
{
    announce(kMeasurement, QString::fromUtf8(QJsonDocument(toJson(measurement)).toJson(QJsonDocument::Compact)));
}

void ChildProbe::announce(const QString &event, const QString &text)
{
    std::printf("%s%s %s\n", qPrintable(kLinePrefix), qPrintable(event), qPrintable(text));
    // The parent may be waiting for this line, and a pipe is otherwise buffered until a block is
    // full.
    std::fflush(stdout);
}

} // namespace vantora::bench
