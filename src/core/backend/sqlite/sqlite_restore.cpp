/*
 * Builds the complete new store and picture folder from a backup in a staging folder, then has a
 * journal swap them in. run() holds the store's exclusive lock from the first check to the last
 * move, so nothing that takes this lock sees a half-replaced store. Until the journal is written,
 * only staged copies are touched and a failure leaves the old store in place. After that, a failed
 * move is settled at once, or by a later opening if that fails too.
 */
#include "core/backend/sqlite/sqlite_restore.h"

#include "core/backend/backend_error.h"
#include "core/backend/durable_files.h"
#include "core/backend/local_file_storage.h"
#include "core/backend/private_files.h"
#include "core/backend/sqlite/sqlite_backup_check.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_restore_journal.h"
#include "core/backend/sqlite/sqlite_restore_recovery.h"
#include "core/backend/sqlite/sqlite_restored_picture_urls.h"
#include "core/backend/sqlite/sqlite_statement_guard.h"
#include "core/backend/sqlite/sqlite_use_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantora {

namespace {

std::function<void(const QString &)> &stepHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

// Also handed to carryOut() as its step hook. Anything but a BackendError thrown by the hook there
// passes run()'s handler, so the journal and half-moved files stay as after a kill.
void reached(const QString &step)
{
    if (stepHook())
        stepHook()(step);
}

// Returns the pictures' object paths.
QStringList writePictures(SqliteConnection &staged, const QString &storageDirectory)
{
    private_files::ensureOwnFolder(storageDirectory);
    LocalFileStorage storage(storageDirectory);
    QStringList written;
    // The SELECT has to be over before stage() drops backup_files: SQLite refuses to drop a table
    // that a statement is still reading.
    SqliteStatement &stmt = staged.prepare("SELECT path, data FROM backup_files");
    SqliteStatementGuard guard(stmt);
    while (stmt.step()) {
        storage.write(stmt.text(0), stmt.blob(1));
        written.append(stmt.text(0));
    }
    return written;
}

// The store and pictures from the backup in the journal's staging folder, ready to be
// moved in: the store one file without a -wal, everything on the disk.
void stage(const QString &backupFile, const SqliteRestoreJournal &journal, const QString &storageDirectory)
{
    private_files::ensureOwnFolder(journal.stagingFolder());
    const QString stagedDatabase = journal.stagedStore();
    private_files::createFile(stagedDatabase);
    QStringList pictures;
    {
        SqliteConnection source(backupFile, SqliteConnection::Access::ReadOnly);
        SqliteConnection staged(stagedDatabase);
        source.copyInto(staged);
        staged.exec("PRAGMA synchronous=FULL");
        reached(QStringLiteral("store staged"));
        pictures = writePictures(staged, journal.stagedStorage());
        staged.exec("DROP TABLE backup_files");
    }
    reached(QStringLiteral("pictures staged"));
    // The URLs get the final storage folder, not the staging one, so they are right only once the
    // pictures have been moved in.
    SqliteRestoredPictureUrls(pictures, storageDirectory).rewrite(stagedDatabase);
    {
        // Only the main file is moved into place later, so nothing may remain in a -wal. Leaving
        // WAL mode folds it in, which SQLite allows only when no other connection is open; hence
        // the separate scopes. VACUUM then gives back the pages of the dropped picture table.
        SqliteConnection staged(stagedDatabase);
        staged.exec("PRAGMA journal_mode=DELETE");
        staged.exec("PRAGMA synchronous=FULL");
        staged.exec("VACUUM");
    }
    durable_files::syncTree(journal.stagingFolder());
    reached(QStringLiteral("staged"));
}

} // namespace

void SqliteRestore::setStepHook(std::function<void(const QString &step)> hook)
{
    stepHook() = std::move(hook);
}

SqliteRestore::Result SqliteRestore::run(const QString &backupFile, const QString &databasePath,
                                       const QString &storageDirectory)
{
    const SqliteUseLock alone(databasePath, SqliteUseLock::Mode::Exclusive);
    // An earlier restore cut short is finished or rolled back first, as any opening does.
    SqliteRestoreRecovery::settle(databasePath, SqliteRestoreRecovery::MissingStore::Restore);
    Result result;
    result.restored = checkSqliteBackup(backupFile);
    const SqliteRestoreJournal journal = SqliteRestoreJournal::plan(databasePath, storageDirectory, backupFile);
    try {
        stage(backupFile, journal, storageDirectory);
    } catch (...) {
        // No journal names this folder yet, so deleting it undoes everything done so far.
        QDir(journal.stagingFolder()).removeRecursively();
        throw;
    }
    journal.write();
    reached(QStringLiteral("journal written"));
    bool replacedAny = false;
    try {
        replacedAny = journal.carryOut(reached);
    } catch (const BackendError &error) {
        // A move that failed is undone as one cut short would be.
        bool finished = false;
        try {
            // True when the failure came after the new store was in place, for example while
            // moving the pictures: the restore is then complete and the first error is dropped.
            finished = journal.settle();
        } catch (const BackendError &) {
            throw BackendError(error.message()
                               + QStringLiteral(" The restore will be finished or undone when the store is next opened."));
        }
        if (!finished)
            throw BackendError(error.message() + QStringLiteral(" The restore was undone: the store is as it was."));
        // carryOut() threw before it could return this. close() removes the folder when it is
        // empty, so one that still exists holds something replaced.
        replacedAny = QFileInfo::exists(journal.replacedFolder());
    }
    if (replacedAny)
        result.replacedFolder = journal.replacedFolder();
    return result;
}

} // namespace vantora
