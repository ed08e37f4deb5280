#pragma once

#include "measurement.h"

namespace vantora::bench {

// From starting the program on the store in `folder` until its home screen is shown,
// laid out and painted: the login screen, or the main shell for the remembered sign-in
// of an administrator. The program runs as a probe process (see ChildProbe) and the
// time counts from starting that process; one warm-up, then the median of five.
Measurement timeStartUp(const QString &folder, bool signedIn);

} // namespace vantora::bench
