#pragma once

#include "measurement.h"

#include "core/backend/deployment_settings.h"

namespace vantora::bench {

// The payments list open on every payment of a school's server while a second backend
// (another staff computer) records a payment and takes it away again: the time from that
// commit until the list shows it. The embedded store's time is the payments-change probe's.
Measurement timePaymentsFollowOnServer(const DeploymentSettings &server);

} // namespace vantora::bench
