#pragma once

#include <QFuture>
#include <QString>

namespace vantora {

// Whether the file at path holds a picture this program can show, told by reading its
// header on a pool thread: the file may sit on a slow or network disk, and the window
// must not wait for it.
QFuture<bool> isReadablePicture(const QString &path);

} // namespace vantora
