#pragma once

#include "probes.h"

#include <QString>

#include <functional>
#include <vector>

namespace vantora::bench {

// Has another process change the student's family name and returns the milliseconds
// from its commit until shown(familyName) holds; `screen` names what was waited on.
double changeUntilShown(const ProbeContext &context, const QString &studentId, const QString &familyName,
                        const std::function<bool(const QString &)> &shown, const QString &screen);

// Reports one row of another program's change reaching an open screen (target 0.5 s).
void reportChangeTimes(const QString &operation, const std::vector<double> &times);

} // namespace vantora::bench
