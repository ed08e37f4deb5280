#pragma once

#include "core/backend/deployment_settings.h"

namespace vantora::bench {

// The deployment of the benchmark's store in `folder`; its profile remembers the sign-in
// of the school office (StaffMessages::email()).
DeploymentSettings benchSettings(const QString &folder);
// The same deployment seen from a profile that nobody has signed in from.
DeploymentSettings signedOutSettings(const QString &folder);

} // namespace vantora::bench
