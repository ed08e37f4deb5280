#pragma once

#include "command_context.h"

namespace vantora::admin {

// "server-setup [OPTIONS]" (see its usage), run on the machine where PostgreSQL runs:
// creates the school's database and tables owned by an owner role, and a staff role for
// the staff computers; writes the owner's settings into the settings file and the staff
// computers' beside it (both readable by their owner only) and prints the latter without
// the password. Running it again with the same files changes nothing.
void runServerSetup(const QString &settingsPath, const QStringList &arguments, QTextStream &out);

} // namespace vantora::admin
