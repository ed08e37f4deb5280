/*
 * Replaces a store and its pictures with the contents of a backup. The backup is checked, then
 * unpacked into staged copies beside the real places; only after that are the current files moved
 * to a folder of their own and the staged ones renamed into position. A failure while checking or
 * staging therefore leaves the current store and pictures where they were. The exclusive use lock
 * is held throughout.
 */
#include "core/backend/store_restore.h"

#include "core/backend/backend_error.h"
#include "core/backend/object_path.h"
#include "core/backend/private_files.h"
#include "core/backend/sqlite_connection.h"
#include "core/backend/store_backup_check.h"
#include "core/backend/store_opening.h"
#include "core/backend/store_statement_guard.h"
#include "core/backend/store_use_lock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vantora {

namespace {

void move(const QString &from, const QString &to)
{
    // A rename does not copy between file systems, so both paths must lie on the same one. This is
    // why staging happens beside the targets.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw BackendError(QStringLiteral("Cannot move %1 to %2: %3")
                               .arg(from, to, QString::fromLocal8Bit(std::strerror(errno))));
}

void writePictures(SqliteConnection &staged, const QString &storageDirectory)
{
    // Made even when the backup holds no pictures, because run later moves this folder into place
    // regardless.
    private_files::ensureFolder(storageDirectory);
    SqliteStatement &stmt = staged.prepare("SELECT path, data FROM backup_files");
    StoreStatementGuard guard(stmt);
    while (stmt.step()) {
        const QString path = stmt.text(0);
        // The path comes out of the backup, so it is checked before it becomes part of a file
        // name.
        checkObjectPath(path);
        const QString target = storageDirectory + QLatin1Char('/') + path;
        private_files::ensureFolderBelow(storageDirectory, QFileInfo(target).absolutePath());
        QFile file(target);
        const QByteArray data = stmt.blob(1);
        // Permissions are narrowed before the first byte is written, so the contents are not
        // exposed in between. A short write counts as a failure, and the flush brings out errors
        // that buffering would hold back.
        if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                || file.write(data) != data.size() || !file.flush())
            throw BackendError(QStringLiteral("Cannot write the picture %1: %2").arg(target, file.errorString()));
    }
}

// The store and pictures from the backup, beside their places, ready to be moved in.
void stage(const QString &backupFile, const QString &stagedDatabase, const QString &stagedStorage)
{
    // The staged names are fixed, so an interrupted restore may have left files under them.
    QFile::remove(stagedDatabase);
    QDir(stagedStorage).removeRecursively();
    private_files::createFile(stagedDatabase);
    SqliteConnection source(backupFile, SqliteConnection::Access::ReadOnly);
    // Both connections close when this function ends, even by an exception, so run renames or
    // deletes the staged file with neither still open.
    SqliteConnection staged(stagedDatabase);
    source.copyInto(staged);
    staged.exec("PRAGMA synchronous=FULL");
    writePictures(staged, stagedStorage);
    // The copy brings the pictures table along, so it can go only once the pictures are written
    // out. Dropping it merely frees its pages inside the file; VACUUM then shrinks the file.
    staged.exec("DROP TABLE backup_files");
    staged.exec("VACUUM");
}

QString asideFolder(const QString &dataFolder)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString folder = dataFolder + QStringLiteral("/replaced-") + stamp;
    // If the plain name is taken, the suffix starts at 2 and rises until a free name turns up.
    for (int n = 2; QFileInfo::exists(folder); ++n)
        folder = dataFolder + QStringLiteral("/replaced-%1-%2").arg(stamp).arg(n);
    return folder;
}

// Moves the store with its -wal and -shm files, and the pictures, into one folder.
QString setAside(const QString &databasePath, const QString &storageDirectory)
{
    QStringList present;
    // The companion files must go along with their database: a -wal left behind would sit beside
    // the restored store under the name SQLite looks for.
    for (const QString &file : QStringList{databasePath} + storeCompanionFiles(databasePath))
        if (QFileInfo::exists(file))
            present.append(file);
    const bool pictures = QFileInfo(storageDirectory).isDir();
    // An empty result tells the caller that there was nothing to replace and no folder was made.
    if (present.isEmpty() && !pictures)
        return {};
    const QString folder = asideFolder(QFileInfo(databasePath).absolutePath());
    private_files::ensureFolder(folder);
    for (const QString &file : std::as_const(present))
        move(file, folder + QLatin1Char('/') + QFileInfo(file).fileName());
    if (pictures)
        move(storageDirectory, folder + QLatin1Char('/') + QFileInfo(storageDirectory).fileName());
    return folder;
}

} // namespace

StoreRestore::Result StoreRestore::run(const QString &backupFile, const QString &databasePath,
                                       const QString &storageDirectory)
{
    const StoreUseLock alone(databasePath, StoreUseLock::Mode::Exclusive);
    Result result;
    // Runs before anything is written, so a backup that fails the check leaves no staged files.
    result.restored = checkStoreBackup(backupFile);
    const QString stagedDatabase = databasePath + QStringLiteral(".restoring");
    const QString stagedStorage = storageDirectory + QStringLiteral(".restoring");
    try {
        stage(backupFile, stagedDatabase, stagedStorage);
    } catch (...) {
        QFile::remove(stagedDatabase);
        QDir(stagedStorage).removeRecursively();
        throw;
    }
    // Has to come before the two moves, which need the old names to be free: a folder cannot be
    // renamed onto one that still has contents.
    result.replacedFolder = setAside(databasePath, storageDirectory);
    move(stagedDatabase, databasePath);
    move(stagedStorage, storageDirectory);
    return result;
}

} // namespace vantora
