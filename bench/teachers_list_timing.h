#pragma once

#include "measurement.h"
#include "school_plan.h"

#include "core/backend/deployment_settings.h"

namespace vantora::bench {

// The teachers list of "Manage teachers" until it has laid out and painted all 300
// teachers' cards; the target is 100 ms.
Measurement timeTeachersList(const DeploymentSettings &settings, const SchoolFixture &fixture);

} // namespace vantora::bench
