#pragma once

#include "screen_timings.h"

namespace vantora::bench {

// The screens on the way to a group, each until it shows what it lists: the login screen
// until it can be used, the main shell's home until its tiles can be pressed, the eight
// levels' first four, the roster group's level's four sub-levels, and the current
// session's groups of the roster group's level and sub-level.
QList<ScreenTiming> shellScreenTimings();

} // namespace vantora::bench
