/*
 * Prepares the folder and files first, then opens the connection and identifies the database
 * before running any statement that could change it.
 */
#include "core/backend/sqlite/sqlite_opening.h"

#include "core/backend/private_files.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_file_identity.h"
#include "core/backend/sqlite/sqlite_restore_recovery.h"
#include "core/backend/sqlite/sqlite_schema.h"
#include "core/backend/sqlite/sqlite_use_lock.h"

#include <QFileInfo>
#include <QStringList>

namespace vantora {

QStringList sqliteCompanionFiles(const QString &databasePath)
{
    return {databasePath + QStringLiteral("-wal"), databasePath + QStringLiteral("-shm")};
}

std::unique_ptr<SqliteConnection> openSqliteStoreConnection(const QString &databasePath)
{
    const QString folder = QFileInfo(databasePath).absolutePath();
    private_files::refuseSharedFolder(folder, QStringLiteral("data folder"));
    private_files::ensureFolder(folder);
    // Must precede createFile(), after which a missing store could no longer be told from an empty
    // one.
    SqliteRestoreRecovery::refuseMissingStore(databasePath);
    // SQLite gives the -wal and -shm files the mode of the store file.
    private_files::createFile(databasePath);
    private_files::refuseReadOnlyFile(databasePath);
    // Companion files left by an earlier run keep their old mode, so they are restricted along
    // with the store and its lock file.
    QStringList files = sqliteCompanionFiles(databasePath);
    files << databasePath << SqliteUseLock::lockFilePath(databasePath);
    for (const QString &file : std::as_const(files))
        private_files::restrictFile(file);

    auto connection = std::make_unique<SqliteConnection>(databasePath);
    try {
        SqliteFileIdentity::require(*connection);
    } catch (...) {
        // Closing the last connection normally copies the log into the database and deletes it,
        // which would alter a file that was just refused.
        connection->keepLogOnClose();
        throw;
    }
    // WAL mode is recorded in the file itself, so this has to wait until the file is identified.
    connection->exec("PRAGMA journal_mode=WAL");
    connection->exec("PRAGMA synchronous=FULL");
    SqliteSchema::ensure(*connection);
    return connection;
}

} // namespace vantora
