#pragma once

#include "screen_timings.h"

namespace vantora::bench {

// The school at a glance from opening until its chart is drawn (150 ms), one student's
// report card from the press until the preview shows its page (300 ms), and the roster
// group's 30 report cards the same way (3 s).
QList<ScreenTiming> reportScreenTimings();

} // namespace vantora::bench
