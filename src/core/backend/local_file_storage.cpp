/*
 * Stores each object as a file whose path below m_root is the object path itself, so no index is
 * needed. Methods that take an object path check it first, because objectFile only joins strings.
 * upload and write differ just in where the bytes come from; both pass through save, which
 * replaces the file in one step. fileUrl and objectPathOfUrl convert between object paths and file
 * URLs.
 */
#include "core/backend/local_file_storage.h"

#include "core/backend/backend_error.h"
#include "core/backend/object_path.h"
#include "core/backend/private_files.h"
#include "core/backend/upload_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace vantora {

namespace {

// 65536 bytes, so a large picture is never held in memory whole.
constexpr qint64 chunkSize = 1 << 16;

bool copyAll(QFile &source, QSaveFile &target)
{
    // A file of 150000 bytes is copied as chunks of 65536, 65536 and 18928. An empty chunk before
    // the end means the read failed, and returning false ends the loop.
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
    openUploadFile(source);
    save(objectPath, [&source](QSaveFile &target) { return copyAll(source, target); },
         [&source] { return source.error() != QFileDevice::NoError ? source.errorString() : QString(); });
}

void LocalFileStorage::write(const QString &objectPath, const QByteArray &bytes)
{
    checkObjectPath(objectPath);
    save(objectPath, [&bytes](QSaveFile &target) { return target.write(bytes) == bytes.size(); },
         [] { return QString(); });
}

// Expects a path its caller has already checked. When any step fails, the object stored before
// stays as it was, since only commit replaces it.
void LocalFileStorage::save(const QString &objectPath, const std::function<bool(QSaveFile &)> &fill,
                            const std::function<QString()> &sourceError)
{
    const QString targetPath = objectFile(objectPath);
    private_files::ensureFolderBelow(m_root, QFileInfo(targetPath).absolutePath());

    // QSaveFile writes beside the target and renames, so readers never see half a picture.
    QSaveFile target(targetPath);
    // The steps run in this order and stop at the first failure. Permissions are narrowed before
    // fill, so no content is written while others could still open the file.
    if (!target.open(QIODevice::WriteOnly) || !target.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            || !fill(target) || !target.commit()) {
        // A failed read leaves no error in target, so the source is asked first and target's own
        // message is the fallback.
        const QString reason = sourceError();
        throw BackendError(QStringLiteral("Cannot store the object %1: %2")
                               .arg(objectPath, reason.isEmpty() ? target.errorString() : reason));
    }
}

QString LocalFileStorage::downloadUrl(const QString &objectPath)
{
    checkObjectPath(objectPath);
    if (!QFileInfo(objectFile(objectPath)).isFile())
        throw BackendError(QStringLiteral("No object exists at the path %1.").arg(objectPath));
    return fileUrl(m_root, objectPath);
}

QString LocalFileStorage::fileUrl(const QString &storageDirectory, const QString &objectPath)
{
    // Full encoding keeps blanks and other special characters valid in a URL: "pictures/a b.png"
    // ends in "pictures/a%20b.png".
    return QUrl::fromLocalFile(QDir(storageDirectory).absolutePath() + u'/' + objectPath).toString(QUrl::FullyEncoded);
}

std::optional<QString> LocalFileStorage::objectPathOfUrl(const QString &url)
{
    const QUrl parsed(url);
    if (!parsed.isLocalFile())
        return std::nullopt;
    // With the root /data, /data/pictures/a.png gives "pictures/a.png", while /other/a.png gives
    // "../other/a.png", which the check refuses because of its "..".
    const QString relative = QDir(m_root).relativeFilePath(parsed.toLocalFile());
    try {
        checkObjectPath(relative); // refuses paths outside the storage folder
    } catch (const BackendError &) {
        // A URL from elsewhere is an ordinary answer here, not a failure.
        return std::nullopt;
    }
    return relative;
}

QByteArray LocalFileStorage::read(const QString &objectPath)
{
    checkObjectPath(objectPath);
    QFile file(objectFile(objectPath));
    if (!QFileInfo(file.fileName()).isFile())
        throw BackendError(QStringLiteral("No object exists at the path %1.").arg(objectPath));
    if (!file.open(QIODevice::ReadOnly))
        throw BackendError(QStringLiteral("Cannot read the object %1: %2").arg(objectPath, file.errorString()));
    QByteArray data = file.readAll();
    // readAll has no failure result of its own, so only the error state tells a broken read from a
    // short or empty object.
    if (file.error() != QFileDevice::NoError)
        throw BackendError(QStringLiteral("Cannot read the object %1: %2").arg(objectPath, file.errorString()));
    return data;
}

void LocalFileStorage::remove(const QString &objectPath)
{
    checkObjectPath(objectPath);
    QFile file(objectFile(objectPath));
    // A missing object is passed over silently, so removing twice is harmless.
    if (QFileInfo(file.fileName()).isFile() && !file.remove())
        throw BackendError(QStringLiteral("Cannot remove the object %1: %2").arg(objectPath, file.errorString()));
}

QStringList LocalFileStorage::objectPaths()
{
    QStringList paths;
    // A link put into the folder by someone else is not one of the store's objects.
    QDirIterator it(m_root, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(QDir(m_root).relativeFilePath(it.next()));
    paths.sort();
    return paths;
}

QStringList LocalFileStorage::linkedEntries() const
{
    QStringList links;
    // System is needed to list links whose target no longer exists. Linked folders are reported
    // but not entered.
    QDirIterator it(m_root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        if (entry.isSymLink())
            links.append(QDir(m_root).relativeFilePath(entry.filePath()));
    }
    links.sort();
    return links;
}

QString LocalFileStorage::objectFile(const QString &objectPath) const
{
    return m_root + u'/' + objectPath;
}

} // namespace vantora
