#include "screen_timings.h"

namespace vantora::bench {

QList<ScreenTiming> screenTimings()
{
    // No screen is timed yet: the roster and the students picker are added here.
    return {};
}

} // namespace vantora::bench
