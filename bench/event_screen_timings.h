#pragma once

#include "screen_timings.h"

namespace vantora::bench {

// The events and messages view on the built store, in a window as the main shell shows
// it: the events list and the messages list until their first screenful shows (the
// messages with their receivers), the background read of the parents that follows, the
// parent selector of the message dialog until it lists every parent, and a search typed
// into it until the completions show.
QList<ScreenTiming> eventScreenTimings();

} // namespace vantora::bench
