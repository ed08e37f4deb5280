#pragma once

#include "screen_timings.h"

namespace vantora::bench {

// The payments view on the large school's 200,000 payments, opened on its own as the
// main shell shows it: until the rows on screen show their cards (target 100 ms), and
// until every payment is listed, with the longest the window went without handling
// events and the peak memory of that time, printed beside it.
Measurement timePaymentsFirstScreen(const DeploymentSettings &settings, const SchoolFixture &fixture);
Measurement timePaymentsWholeList(const DeploymentSettings &settings, const SchoolFixture &fixture);

} // namespace vantora::bench
