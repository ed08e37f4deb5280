#pragma once

#include "core/backend/deployment_settings.h"

namespace vantora::bench {

// A page-by-page copy of the store through SQLite's backup API, with the profile's
// sign-in, for the timings of writes: the benchmark's own store stays as it was built.
void copyStore(const DeploymentSettings &from, const DeploymentSettings &to);

} // namespace vantora::bench
