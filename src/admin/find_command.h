#pragma once

#include "command_context.h"

namespace vantora::admin {

// "find TEXT...": what the program's search field finds, one line per result: kind,
// title, details and document path, separated by tabs. Exit code 1 when nothing is found.
void runFind(CommandContext &context);

} // namespace vantora::admin
