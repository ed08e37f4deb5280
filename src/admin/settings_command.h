#pragma once

#include <QString>
#include <QTextStream>

namespace vantora::admin {

// "init-settings": writes a deployment settings file with a new random initial account
// password, unless one exists already.
void initSettings(const QString &path, QTextStream &out);

} // namespace vantora::admin
