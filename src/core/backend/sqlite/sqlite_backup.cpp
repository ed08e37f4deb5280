#include "core/backend/sqlite/sqlite_backup.h"

#include "core/backend/backend_error.h"
#include "core/backend/local_file_storage.h"
#include "core/backend/object_path.h"
#include "core/backend/private_files.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_opening.h"
#include "core/backend/sqlite/sqlite_statement_guard.h"
#include "core/backend/sqlite/sqlite_use_lock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vantora {

namespace {

const QString kPartialPrefix = QStringLiteral(".vantora-backup-");

// A backup on its way is held locked by its writer and keeps being written; one that
// nobody holds and that has not changed for a while was left by a backup that was killed
// or failed, and is removed with its journal.
void removeStalePartials(const QString &folder)
{
    const QDir dir(folder);
    const QDateTime settled = QDateTime::currentDateTimeUtc().addSecs(-600);
    for (const QString &name : dir.entryList({kPartialPrefix + u'*'}, QDir::Files | QDir::Hidden)) {
        const QString path = dir.filePath(name);
        if (name.endsWith(QLatin1String("-journal")) || QFileInfo(path).lastModified().toUTC() > settled)
            continue;
        const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            QFile::remove(path);
            QFile::remove(path + QStringLiteral("-journal"));
        }
        ::close(descriptor);
    }
    // A journal whose backup is gone has nothing left to roll back.
    for (const QString &name : dir.entryList({kPartialPrefix + QStringLiteral("*-journal")}, QDir::Files | QDir::Hidden)) {
        if (!QFileInfo::exists(dir.filePath(name.chopped(int(qstrlen("-journal"))))))
            QFile::remove(dir.filePath(name));
    }
}

bool hasFilesTable(SqliteConnection &connection)
{
    return connection.hasTable(QStringLiteral("backup_files"));
}

// Returns what was left out, each with why.
QStringList addPictures(SqliteConnection &backup, const QString &storageDirectory)
{
    backup.exec("CREATE TABLE backup_files (path TEXT NOT NULL PRIMARY KEY, data BLOB NOT NULL)");
    LocalFileStorage storage(storageDirectory);
    QStringList leftOut;
    for (const QString &path : storage.linkedEntries())
        leftOut.append(QStringLiteral("%1: a symbolic link, not a picture of the store's own").arg(path));
    for (const QString &path : storage.objectPaths()) {
        try {
            checkObjectPath(path); // as restore checks it
        } catch (const BackendError &error) {
            leftOut.append(QStringLiteral("%1: %2").arg(path, error.message()));
            continue;
        }
        backup.prepare("INSERT INTO backup_files (path, data) VALUES (?1, ?2)")
            .bind(1, path)
            .bindBlob(2, storage.read(path))
            .run();
    }
    return leftOut;
}

// A backup made by the program is a snapshot of the moment: the store first, then the
// pictures, which are only ever added, so every picture the copy refers to is there.
QStringList fillBackup(const QString &databasePath, const QString &storageDirectory, const QString &file)
{
    const SqliteUseLock inUse(databasePath, SqliteUseLock::Mode::Shared);
    const auto store = openSqliteStoreConnection(databasePath);
    SqliteConnection backup(file);
    store->copyInto(backup);
    backup.exec("PRAGMA journal_mode=DELETE"); // one self-contained file
    backup.exec("PRAGMA synchronous=FULL");
    SqliteTransaction transaction(backup);
    QStringList leftOut = addPictures(backup, storageDirectory);
    transaction.commit();
    return leftOut;
}

} // namespace

BackupContents SqliteBackup::contents(SqliteConnection &connection)
{
    BackupContents found;
    found.documents = connection.singleInteger("SELECT count(*) FROM documents");
    found.accounts = connection.singleInteger("SELECT count(*) FROM accounts");
    if (hasFilesTable(connection))
        found.pictures = connection.singleInteger("SELECT count(*) FROM backup_files");
    return found;
}

BackupContents SqliteBackup::write(const QString &databasePath, const QString &storageDirectory, const QString &target)
{
    const QFileInfo info(target);
    if (info.exists() && !info.isFile())
        throw BackendError(QStringLiteral("Cannot write the backup to %1: it is not a regular file.").arg(target));
    if (!QFileInfo::exists(databasePath))
        throw BackendError(QStringLiteral("There is no store at %1 to back up.").arg(databasePath));
    removeStalePartials(info.absolutePath());
    QTemporaryFile partial(info.absolutePath() + u'/' + kPartialPrefix + QStringLiteral("XXXXXX"));
    // Held locked until the backup is in place, so that another backup's clean-up leaves it.
    if (!partial.open() || ::flock(partial.handle(), LOCK_EX) != 0)
        throw BackendError(QStringLiteral("Cannot write the backup to %1: %2").arg(target, partial.errorString()));
    const QStringList leftOut = fillBackup(databasePath, storageDirectory, partial.fileName());
    BackupContents written;
    {
        SqliteConnection check(partial.fileName(), SqliteConnection::Access::ReadOnly);
        written = contents(check);
    }
    written.leftOut = leftOut;
    private_files::restrictFile(partial.fileName());
    if (std::rename(QFile::encodeName(partial.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        throw BackendError(QStringLiteral("Cannot write the backup to %1: %2")
                               .arg(target, QString::fromLocal8Bit(std::strerror(errno))));
    partial.setAutoRemove(false);
    return written;
}

} // namespace vantora
