/*
 * Prepares a store's files on disk, opens them and returns a connection with its schema in place.
 * The order matters: the files are created and restricted before SQLite opens them, and the
 * identity check comes before the first statement that could write to the database.
 */
#include "core/backend/store_opening.h"

#include "core/backend/private_files.h"
#include "core/backend/sqlite_connection.h"
#include "core/backend/store_file_identity.h"
#include "core/backend/store_schema.h"
#include "core/backend/store_use_lock.h"

#include <QFileInfo>
#include <QStringList>

namespace vantora {

QStringList storeCompanionFiles(const QString &databasePath)
{
    return {databasePath + QStringLiteral("-wal"), databasePath + QStringLiteral("-shm")};
}

std::unique_ptr<SqliteConnection> openStoreConnection(const QString &databasePath)
{
    private_files::ensureFolder(QFileInfo(databasePath).absolutePath());
    // SQLite gives the -wal and -shm files the mode of the store file.
    private_files::createFile(databasePath);
    QStringList files = storeCompanionFiles(databasePath);
    files << databasePath << StoreUseLock::lockFilePath(databasePath);
    for (const QString &file : std::as_const(files))
        private_files::restrictFile(file);

    auto connection = std::make_unique<SqliteConnection>(databasePath);
    try {
        StoreFileIdentity::require(*connection);
    } catch (...) {
        // SQLite normally folds the log into the database when the last connection closes, which
        // would alter a file that was just refused.
        connection->keepLogOnClose();
        throw;
    }
    // WAL mode is remembered in the file, but synchronous belongs to the connection and has to be
    // set at each opening.
    connection->exec("PRAGMA journal_mode=WAL");
    connection->exec("PRAGMA synchronous=FULL");
    StoreSchema::ensure(*connection);
    return connection;
}

} // namespace vantora
