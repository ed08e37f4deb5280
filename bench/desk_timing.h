#pragma once

#include "measurement.h"

#include "core/backend/deployment_settings.h"

#include <QList>

namespace vantora::bench {

// The front desk on a copy of the large school with fees set for every level: a
// family's account, who still owes for the whole term, and a payment for three
// children with its receipt, through the data service; then the Outstanding page and
// the family's account in the window. The copy keeps the benchmark's store as built.
// Runs as the probe "front-desk" (frontDeskProbe), in a process of its own.
QList<Measurement> measureFrontDesk(const DeploymentSettings &settings);

} // namespace vantora::bench
