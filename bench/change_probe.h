#pragma once

#include "probes.h"

#include <QString>

#include <functional>
#include <vector>

namespace vantora::bench {

// Has another process set a text field of the student and returns the milliseconds
// from its commit until shown(value) holds; `screen` names what was waited on.
double changeUntilShown(const ProbeContext &context, const QString &studentId, const QString &field,
                        const QString &value, const std::function<bool(const QString &)> &shown,
                        const QString &screen);

// Has another process run the probe `writer` with `argument`, and returns the
// milliseconds from the commit it announces until shown() holds.
double writeUntilShown(const ProbeContext &context, const QString &writer, const QString &argument,
                       const std::function<bool()> &shown, const QString &screen);

// Reports one row of another program's change reaching an open screen (target 0.5 s).
void reportChangeTimes(const QString &operation, const std::vector<double> &times);

} // namespace vantora::bench
