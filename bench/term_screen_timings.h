#pragma once

#include "screen_timings.h"

namespace vantora::bench {

// The term screens on the built store: the pre-registration page until its 1,000 cards
// show their parents, a pre-registration stored by `vantora-admin intake` in another
// process until the open page shows its card, and an archive search until the past
// group's students show.
QList<ScreenTiming> termScreenTimings();

} // namespace vantora::bench
