#pragma once

#include "core/backend/deployment_settings.h"

namespace vantora::bench {

// Puts the built school on the server named by serverSettings: copied from the embedded
// store when the server's database is empty, reused when it already holds the school,
// refused when it holds anything else. The office's account is then signed in for the
// server settings' profile folder. The settings must be the owner's (server-setup's file).
void prepareServerSchool(const DeploymentSettings &embedded, const DeploymentSettings &serverSettings);

} // namespace vantora::bench
