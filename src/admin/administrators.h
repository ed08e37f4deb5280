#pragma once

#include "command_context.h"

namespace vantora::admin {

// "admin add EMAIL" (password from the terminal or standard input), "admin remove EMAIL",
// "admin list".
void runAdministrators(CommandContext &context);

} // namespace vantora::admin
