#pragma once

#include "core/backend/deployment_settings.h"

namespace vantora::bench {

// Lists SchoolPlan::administratorEmail() in "admin", makes its account with a random
// password nobody learns, and signs it in once, so that the deployment's profile
// remembers the sign-in and the program starts on its main shell.
void addSchoolAdministrator(const DeploymentSettings &settings);

} // namespace vantora::bench
