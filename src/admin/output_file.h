#pragma once

#include <QByteArray>
#include <QString>

namespace vantora::admin {

// Writes a command's output to a file named by the user. A regular file (or a new one)
// is written beside its place and renamed into it, readable by its owner only, so that a
// failure leaves any earlier file whole. Anything else (a named pipe, a device) is
// written to directly and never replaced. Throws CommandError when a write fails.
void writeOutputFile(const QString &path, const QByteArray &bytes);

} // namespace vantora::admin
