#pragma once

#include "command_context.h"

namespace vantora::admin {

// "restore FILE": puts a backup in the place of the store and its pictures, once the
// backup has been checked and while no program has the store open; the replaced store is
// kept aside.
void runRestore(CommandContext &context);

} // namespace vantora::admin
