/*
 * Changes files so that the new state is on the disk before the next step relies on it, using
 * POSIX rename and fsync. writeFile goes through every stage: bytes to a neighbouring file, fsync,
 * move, then syncFolder. move alone does not sync, so its caller has to sync the folders involved
 * afterwards.
 */
#include "core/backend/durable_files.h"

#include "core/backend/backend_error.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace vantora::durable_files {

namespace {

QString systemError()
{
    // Reads errno, so it has to run before any other call that may change it.
    return QString::fromLocal8Bit(std::strerror(errno));
}

void syncPath(const QString &path, int flags)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (descriptor < 0)
        throw BackendError(QStringLiteral("Cannot open %1: %2").arg(path, systemError()));
    // Some file systems cannot sync a folder (EINVAL); their renames are as durable as
    // they get.
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL;
    // Taken before close, which may overwrite errno.
    const QString reason = systemError();
    ::close(descriptor);
    if (!synced)
        throw BackendError(QStringLiteral("Cannot write %1 to the disk: %2").arg(path, reason));
}

} // namespace

void move(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw BackendError(QStringLiteral("Cannot move %1 to %2: %3").arg(from, to, systemError()));
}

void syncFolder(const QString &folder)
{
    syncPath(folder, O_RDONLY | O_DIRECTORY);
}

void syncTree(const QString &folder)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        // Opening a link would sync its target, possibly outside the tree, or fail if the target
        // is gone.
        if (entry.isSymLink())
            continue;
        syncPath(entry.filePath(), entry.isDir() ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    }
    // The iterator does not return the starting folder itself.
    syncFolder(folder);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    const QString partial = path + QStringLiteral(".partial");
    const int descriptor = ::open(QFile::encodeName(partial).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw BackendError(QStringLiteral("Cannot write %1: %2").arg(partial, systemError()));
    qsizetype written = 0;
    // One write may take only part of the bytes: if 4 of 10 are taken, the next call starts at
    // offset 4 and asks for 6.
    while (written < bytes.size()) {
        const ssize_t n = ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    // The contents are synced before the rename; otherwise a crash could leave the final name on
    // an incomplete file.
    const bool whole = written == bytes.size() && ::fsync(descriptor) == 0;
    const QString reason = systemError();
    ::close(descriptor);
    if (!whole) {
        QFile::remove(partial);
        throw BackendError(QStringLiteral("Cannot write %1: %2").arg(path, reason));
    }
    move(partial, path);
    syncFolder(QFileInfo(path).absolutePath());
}

} // namespace vantora::durable_files
