#include "core/backend/sqlite/sqlite_store_file.h"

#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_opening.h"

namespace vantora {

SqliteStoreFile::SqliteStoreFile(const QString &databasePath)
    : m_path(databasePath),
      m_useLock(databasePath, SqliteUseLock::Mode::Shared),
      m_connection(openSqliteStoreConnection(databasePath))
{
    // The index makes writes touch pages all over the file; SQLite's default 2 MB cache
    // would send most of them to disk and back.
    m_connection->exec("PRAGMA cache_size = -65536");
    m_connection->exec("PRAGMA mmap_size = 268435456");
}

SqliteStoreFile::~SqliteStoreFile() = default;

std::shared_ptr<SqliteStoreFile> SqliteStoreFile::open(const QString &databasePath)
{
    return std::shared_ptr<SqliteStoreFile>(new SqliteStoreFile(databasePath));
}

} // namespace vantora
