#pragma once

#include "measurement.h"

#include "core/backend/deployment_settings.h"

namespace vantora::bench {

// How long a document written by one program takes to reach another program's live
// list: two backends on the same store, one writing, the other watching, from the write
// call until the delivery holding the document is back on this thread. The documents
// go to a scratch collection, removed afterwards.
Measurement measureWatchLatency(const QString &name, const DeploymentSettings &settings, int runs);

} // namespace vantora::bench
