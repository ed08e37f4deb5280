#pragma once

#include "measurement.h"

#include "core/backend/deployment_settings.h"

#include <QList>

namespace vantora::bench {

// The next term on the large school: its preview read beside the same read by hand
// in SQL, and the panel's undo offer, on the benchmark's store; then the rollover and
// its undo, whole through the data service and the checks and write alone, on a copy
// of the store, so that the store stays as it was built.
// Runs as the probe "next-term" (nextTermProbe), in a process of its own.
QList<Measurement> measureNextTerm(const DeploymentSettings &settings);

} // namespace vantora::bench
