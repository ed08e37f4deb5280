/*
 * Builds the new store and picture folder under temporary names, then swaps them in by renaming.
 * Copying, unpacking and compacting happen in stage, while the current files are still in place;
 * afterwards setAside moves those into a folder of their own and the staged ones take their names.
 * The exclusive use lock is held from before the backup check until run returns.
 */
#include "core/backend/sqlite/sqlite_restore.h"

#include "core/backend/backend_error.h"
#include "core/backend/local_file_storage.h"
#include "core/backend/private_files.h"
#include "core/backend/sqlite/sqlite_backup_check.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_opening.h"
#include "core/backend/sqlite/sqlite_statement_guard.h"
#include "core/backend/sqlite/sqlite_use_lock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vantora {

namespace {

// A rename does not work across file systems, so both paths have to be on the same one.
void move(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw BackendError(QStringLiteral("Cannot move %1 to %2: %3")
                               .arg(from, to, QString::fromLocal8Bit(std::strerror(errno))));
}

// Pictures travel in the backup as rows of backup_files; each is written out under its stored
// path, one row at a time.
void writePictures(SqliteConnection &staged, const QString &storageDirectory)
{
    private_files::ensureOwnFolder(storageDirectory);
    LocalFileStorage storage(storageDirectory);
    SqliteStatement &stmt = staged.prepare("SELECT path, data FROM backup_files");
    SqliteStatementGuard guard(stmt);
    while (stmt.step())
        storage.write(stmt.text(0), stmt.blob(1));
}

// The store and pictures from the backup, beside their places, ready to be moved in.
void stage(const QString &backupFile, const QString &stagedDatabase, const QString &stagedStorage)
{
    // A restore that was cut short can leave staged files behind. Without this, old pictures that
    // are not in the backup would be moved in with the restored ones.
    QFile::remove(stagedDatabase);
    QDir(stagedStorage).removeRecursively();
    private_files::createFile(stagedDatabase);
    SqliteConnection source(backupFile, SqliteConnection::Access::ReadOnly);
    SqliteConnection staged(stagedDatabase);
    source.copyInto(staged);
    staged.exec("PRAGMA synchronous=FULL");
    writePictures(staged, stagedStorage);
    // The pictures must be on disk by now, as this removes their staged copy. Dropping the table
    // only marks its pages as free; VACUUM then rebuilds the file without them.
    staged.exec("DROP TABLE backup_files");
    staged.exec("VACUUM");
}

QString asideFolder(const QString &dataFolder)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The stamp counts whole seconds, so a second restore within the same second gets the suffix
    // -2 and a third -3.
    QString folder = dataFolder + QStringLiteral("/replaced-") + stamp;
    for (int n = 2; QFileInfo::exists(folder); ++n)
        folder = dataFolder + QStringLiteral("/replaced-%1-%2").arg(stamp).arg(n);
    return folder;
}

// Moves the store with its -wal and -shm files, and the pictures, into one folder.
QString setAside(const QString &databasePath, const QString &storageDirectory)
{
    // The -wal file can hold commits that are not yet in the database file, so it has to move
    // along with it. Left behind, it would lie beside the restored store under the name SQLite
    // looks for.
    QStringList present;
    for (const QString &file : QStringList{databasePath} + sqliteCompanionFiles(databasePath))
        if (QFileInfo::exists(file))
            present.append(file);
    const bool pictures = QFileInfo(storageDirectory).isDir();
    // Returning before the folder is created avoids leaving an empty one behind.
    if (present.isEmpty() && !pictures)
        return {};
    const QString folder = asideFolder(QFileInfo(databasePath).absolutePath());
    private_files::ensureOwnFolder(folder);
    for (const QString &file : std::as_const(present))
        move(file, folder + QLatin1Char('/') + QFileInfo(file).fileName());
    if (pictures)
        move(storageDirectory, folder + QLatin1Char('/') + QFileInfo(storageDirectory).fileName());
    return folder;
}

} // namespace

SqliteRestore::Result SqliteRestore::run(const QString &backupFile, const QString &databasePath,
                                       const QString &storageDirectory)
{
    const SqliteUseLock alone(databasePath, SqliteUseLock::Mode::Exclusive);
    Result result;
    result.restored = checkSqliteBackup(backupFile);
    // The suffix goes on the end of the full path, so store.db is staged as store.db.restoring in
    // the same folder and the last move is a rename within it.
    const QString stagedDatabase = databasePath + QStringLiteral(".restoring");
    const QString stagedStorage = storageDirectory + QStringLiteral(".restoring");
    try {
        stage(backupFile, stagedDatabase, stagedStorage);
    } catch (...) {
        // Nothing but staged files exists at this point, so removing them leaves the current store
        // and pictures as they were.
        QFile::remove(stagedDatabase);
        QDir(stagedStorage).removeRecursively();
        throw;
    }
    // The old files go first: a rename cannot replace a folder that still has files in it, and on
    // POSIX systems it would silently overwrite the old database.
    result.replacedFolder = setAside(databasePath, storageDirectory);
    move(stagedDatabase, databasePath);
    move(stagedStorage, storageDirectory);
    return result;
}

} // namespace vantora
