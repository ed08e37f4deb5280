#pragma once

#include <QString>

#include <memory>

namespace vantora {

class SqliteConnection;

// Opens the store file for the store's components: the folder and files owner-only, a
// file of another program refused untouched, WAL with synchronous=FULL so that every
// acknowledged write survives a power cut, and the schema created or brought up to date.
// An up-to-date store is opened by reading alone, without taking the write lock. A
// missing store is created, unless a restore put one aside or left a copy of one
// (SqliteRestoreRecovery::refuseMissingStore).
std::unique_ptr<SqliteConnection> openSqliteStoreConnection(const QString &databasePath);

// The files SQLite keeps beside the store: "-wal" and "-shm".
QStringList sqliteCompanionFiles(const QString &databasePath);

} // namespace vantora
