#pragma once

#include "measurement.h"

#include <QProcess>
#include <QStringList>

#include <memory>

namespace vantora::bench {

// A measurement made in a process of its own, "vantora-bench --probe NAME FOLDER
// [ARGUMENT]": it starts from a fresh heap, so that the memory it reports belongs to what
// it measured, not to what ran before it. The probe writes its results to its standard
// output, one line each, which the benchmark reads back.
class ChildProbe
{
public:
    // Runs the probe to its end and returns the measurements it reported; throws
    // BackendError with the probe's own error output when it fails.
    static QList<Measurement> run(const QString &name, const QString &folder, const QString &argument = {});
    // Starts the probe and returns at once, for timings that start with the process.
    static std::unique_ptr<QProcess> start(const QString &name, const QString &folder, const QString &argument = {});
    // Waits until the probe has announced `event` (see announce()) and returns what
    // followed the word on that line; throws BackendError when it ends first.
    static QString waitFor(QProcess &probe, const QString &event);

    // In the probe process: reports a measurement, or an event with an optional text.
    static void report(const Measurement &measurement);
    static void announce(const QString &event, const QString &text = {});
};

} // namespace vantora::bench
