/*
 * Opens and reads a file chosen for upload, turning failures into BackendErrors that name the
 * path. The size is compared after opening but before reading, so an oversized file is never
 * loaded into memory.
 */
#include "core/backend/upload_file.h"

#include "core/backend/backend_error.h"

#include <QFileInfo>

namespace vantora {

void openUploadFile(QFile &source)
{
    const QString localFile = source.fileName();
    // False for a directory as well as for a missing path.
    if (!QFileInfo(localFile).isFile())
        throw BackendError(QStringLiteral("The file to upload does not exist: %1").arg(localFile));
    if (!source.open(QIODevice::ReadOnly))
        throw BackendError(QStringLiteral("Cannot read the file to upload %1: %2")
                                   .arg(localFile, source.errorString()));
}

QByteArray readUploadFile(const QString &localFile, qint64 maxBytes)
{
    QFile source(localFile);
    openUploadFile(source);
    if (source.size() > maxBytes)
        throw BackendError(QStringLiteral("The file to upload %1 is larger than %2 MB.")
                               .arg(localFile)
                               .arg(maxBytes / (1024 * 1024)));
    const QByteArray bytes = source.readAll();
    // readAll() has no way to report a failure itself, so only the error state tells a failed read
    // from an empty file.
    if (source.error() != QFileDevice::NoError)
        throw BackendError(QStringLiteral("Cannot read the file to upload %1: %2")
                               .arg(localFile, source.errorString()));
    return bytes;
}

} // namespace vantora
