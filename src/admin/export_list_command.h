#pragma once

#include "command_context.h"

namespace vantora::admin {

// "export-list LIST [GROUP] [--format csv|xlsx] FILE": one of the lists the program
// shows, as a spreadsheet. LIST is roster GROUP, students, teachers, outstanding,
// archive GROUP, events or payments. The format follows the file's extension unless
// --format says otherwise.
void runExportList(CommandContext &context);

} // namespace vantora::admin
