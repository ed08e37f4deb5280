#pragma once

#include <QString>

namespace vantora::admin {

// Reads one line from standard input; when it is a terminal, without echoing it.
QString readPassword(const QString &prompt);

} // namespace vantora::admin
