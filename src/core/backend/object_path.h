#pragma once

#include <QString>

namespace vantora {

// Throws BackendError unless the path names an object inside the storage: relative,
// '/'-separated, without empty, "." or ".." parts and without control characters.
// Blanks and ':' are fine, since picture names carry a time stamp.
void checkObjectPath(const QString &objectPath);

} // namespace vantora
