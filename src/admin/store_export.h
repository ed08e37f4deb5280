#pragma once

#include "command_context.h"

namespace vantora::admin {

// "export [FILE]": every document of the store as typed JSON, to FILE or standard output.
void runExport(CommandContext &context);

} // namespace vantora::admin
