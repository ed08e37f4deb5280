#pragma once

#include "command_context.h"

namespace vantora::admin {

// "backup FILE": a consistent copy of the store and its pictures in one file, made while
// programs keep using the store.
void runBackup(CommandContext &context);

} // namespace vantora::admin
