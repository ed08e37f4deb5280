#pragma once

#include "command_context.h"

namespace vantora::admin {

// "demo": seeds a demo school into an empty store, all or nothing, and prints its sign-in.
void runDemo(CommandContext &context);

} // namespace vantora::admin
