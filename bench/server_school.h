#pragma once

#include "core/backend/deployment_settings.h"

namespace vantora::bench {

// Puts the built school on the server named by serverSettings: copied from the embedded
// store when the server's database is empty, reused when it already holds the school,
// refused when it holds anything else.
void prepareServerSchool(const DeploymentSettings &embedded, const DeploymentSettings &serverSettings);

} // namespace vantora::bench
