#pragma once

#include "command_context.h"

namespace vantora::admin {

// "server-setup [--host H] [--port P] [--admin-user U] [--database D] [--role R]
//  [--address A] [--new-password]", run on the machine where PostgreSQL runs: creates
// the school's database and a login role with a generated password, and the schema;
// writes the server settings, password included, into the deployment settings file
// (readable by its owner only) and prints them without the password. Running it again
// with the same settings file changes nothing and prints the same settings.
void runServerSetup(const QString &settingsPath, const QStringList &arguments, QTextStream &out);

} // namespace vantora::admin
