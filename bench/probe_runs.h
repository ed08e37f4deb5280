#pragma once

#include "measurement.h"

namespace vantora::bench {

// What is measured in processes of their own (see ChildProbe) on the store in `folder`:
// every screen of screenTimings(), start-up, the picker's view of another program's
// change, the memory of a delivery of all students and of the program with the picker open.
QList<Measurement> measureInProbes(const QString &folder);

} // namespace vantora::bench
