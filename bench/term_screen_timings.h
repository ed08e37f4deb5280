#pragma once

#include "screen_timings.h"

namespace vantora::bench {

// The term screens on the built store: the pre-registration page until its 1,000 cards
// show their parents, `vantora-admin intake` launched as another process until the open
// page shows the card it stored, and an archive search until the past group's students
// show.
QList<ScreenTiming> termScreenTimings();

} // namespace vantora::bench
