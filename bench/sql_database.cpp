/*
 * Opens a store file for reading and turns SQLite's error codes into BackendError, so callers
 * check no return values.
 */
#include "sql_database.h"

#include "core/backend/backend_error.h"

#include <sqlite3.h>

namespace vantora::bench {

SqlDatabase::SqlDatabase(const QString &path)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        // The message is copied out before the handle is closed, because SQLite owns that text;
        // without a handle there is none to ask.
        const QString message = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        throw BackendError(QStringLiteral("Cannot open %1: %2").arg(path, message));
    }
    sqlite3_busy_timeout(m_db, 10000);
    // A negative cache size counts KiB: 65536 KiB are 64 MiB.
    exec("PRAGMA cache_size = -65536");
    exec("PRAGMA mmap_size = 268435456");
}

SqlDatabase::~SqlDatabase()
{
    sqlite3_close(m_db);
}

void SqlDatabase::exec(const char *sql)
{
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(sql);
}

void SqlDatabase::fail(const char *what) const
{
    throw BackendError(QStringLiteral("%1: %2").arg(QString::fromUtf8(what), QString::fromUtf8(sqlite3_errmsg(m_db))));
}

} // namespace vantora::bench
