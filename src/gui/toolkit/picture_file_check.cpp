/*
 * Runs QImageReader::canRead() through QtConcurrent, so a file that is missing or cannot be opened
 * gives false.
 */
#include "toolkit/picture_file_check.h"

#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

namespace vantora {

QFuture<bool> isReadablePicture(const QString &path)
{
    return QtConcurrent::run([path] { return QImageReader(path).canRead(); });
}

} // namespace vantora
