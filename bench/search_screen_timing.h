#pragma once

#include "screen_timings.h"

namespace vantora::bench {

// From a keystroke in the shell's search field to the updated results painted, for each
// kind of text staff type (search_queries.h): the text but its last letter is shown
// first, then the last letter arrives.
QList<ScreenTiming> searchScreenTimings();

} // namespace vantora::bench
