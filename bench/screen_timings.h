#pragma once

#include "measurement.h"
#include "school_plan.h"

#include "core/backend/deployment_settings.h"

#include <functional>

namespace vantora::bench {

// A screen timed on the built store: given the store's deployment settings and the
// documents to show, it opens the screen on its own BackendApp and returns how long the
// screen took from opening until it showed its data (rows: what it showed).
using ScreenTiming = std::function<Measurement(const DeploymentSettings &settings, const SchoolFixture &fixture)>;

// The screens to time, printed after the reads: the roster of the 30-student group
// (fixture.rosterGroupId) until it shows its 30 rows, the all-students picker until its
// first full list of 50,000 students, and the others in files of their own.
QList<ScreenTiming> screenTimings();

} // namespace vantora::bench
