#pragma once

#include "command_context.h"

namespace vantora::admin {

// "copy SOURCE TARGET [--replace]": copies the whole school of the backend named by the
// settings file SOURCE into the one named by TARGET, then checks both hold the same.
// A target that holds anything is left alone unless --replace is given.
void runSchoolCopy(const QStringList &arguments, QTextStream &out);

} // namespace vantora::admin
