#pragma once

#include "command_context.h"

namespace vantora::admin {

// "import FILE [--dry-run] [--mapping FILE] [--save-mapping FILE] [--same-family ROWS]
// [--keep-duplicates ROWS] [--report FILE]": a school's students and families from a
// CSV file. Prints how the file was read, the mapping of its columns, every row with
// what it would do, and the counts; without --dry-run it then imports, and writes the
// rows left out beside the file (or to --report).
void runImport(CommandContext &context);

// "undo-import": removes exactly what the latest import created, or names what changed.
void runUndoImport(CommandContext &context);

} // namespace vantora::admin
