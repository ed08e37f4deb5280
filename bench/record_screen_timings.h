#pragma once

#include "screen_timings.h"

namespace vantora::bench {

// The pages of one student of the roster group (fixture.gradedStudent), each until it
// shows the stored values it reads: the student's details with the group's name, the
// parent's details, the student's marks; and the parent picker of the registration, a
// whole-collection list, until its first screenful and until every parent is listed.
QList<ScreenTiming> recordScreenTimings();

} // namespace vantora::bench
