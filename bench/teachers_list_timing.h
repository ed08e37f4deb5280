#pragma once

#include "measurement.h"
#include "school_plan.h"

#include "core/backend/deployment_settings.h"

namespace vantora::bench {

// The teachers list of "Manage teachers" until it holds all 300 teachers and has laid
// out the list and painted the cards in sight; the target is 100 ms.
Measurement timeTeachersList(const DeploymentSettings &settings, const SchoolFixture &fixture);

} // namespace vantora::bench
