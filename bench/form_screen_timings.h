#pragma once

#include "screen_timings.h"

namespace vantora::bench {

// The forms, each until every field is on screen and holds what it opens with: the
// stored values of the record for the edit forms (a student, its parent, a teacher, an
// event of the plan), nothing for the forms that add a record.
QList<ScreenTiming> formScreenTimings();

} // namespace vantora::bench
