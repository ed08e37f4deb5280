#pragma once

#include "core/backend/deployment_settings.h"

namespace vantora {

// Letters and digits from a cryptographic source, without look-alikes (0/O, 1/l/I), so
// that a secret copied by hand survives.
QString randomSecret(int length);

// The settings of a new deployment: the embedded store, a random initial account
// password, the default pictures.
DeploymentSettings freshDeploymentSettings();

} // namespace vantora
