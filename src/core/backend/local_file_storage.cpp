#include "core/backend/local_file_storage.h"

#include "core/backend/backend_error.h"
#include "core/backend/object_path.h"
#include "core/backend/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace vantora {

namespace {

constexpr qint64 chunkSize = 1 << 16;

void openForUpload(QFile &source)
{
    const QString localFile = source.fileName();
    if (!QFileInfo(localFile).isFile())
        throw BackendError(QStringLiteral("The file to upload does not exist: %1").arg(localFile));
    if (!source.open(QIODevice::ReadOnly))
        throw BackendError(QStringLiteral("Cannot read the file to upload %1: %2")
                                   .arg(localFile, source.errorString()));
}

bool copyAll(QFile &source, QSaveFile &target)
{
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(chunkSize);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size())
            return false;
    }
    return true;
}

} // namespace

LocalFileStorage::LocalFileStorage(const QString &storageDirectory)
    : m_root(QDir(storageDirectory).absolutePath())
{
    private_files::restrictTree(m_root);
}

void LocalFileStorage::upload(const QString &objectPath, const QString &localFile)
{
    checkObjectPath(objectPath);
    QFile source(localFile);
    openForUpload(source);
    const QString targetPath = objectFile(objectPath);
    private_files::ensureFolderBelow(m_root, QFileInfo(targetPath).absolutePath());

    // QSaveFile writes beside the target and renames, so readers never see half a picture.
    QSaveFile target(targetPath);
    if (!target.open(QIODevice::WriteOnly) || !target.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            || !copyAll(source, target) || !target.commit()) {
        const QString reason = source.error() != QFileDevice::NoError ? source.errorString()
                                                                       : target.errorString();
        throw BackendError(QStringLiteral("Cannot store the object %1: %2").arg(objectPath, reason));
    }
}

QString LocalFileStorage::downloadUrl(const QString &objectPath)
{
    checkObjectPath(objectPath);
    const QFileInfo info(objectFile(objectPath));
    if (!info.isFile())
        throw BackendError(QStringLiteral("No object exists at the path %1.").arg(objectPath));
    return QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded);
}

QString LocalFileStorage::objectFile(const QString &objectPath) const
{
    return m_root + u'/' + objectPath;
}

} // namespace vantora
