/*
 * Opens an SQLite database, keeps its prepared statements for reuse and turns SQLite's result
 * codes into the store's exceptions. A caller gets a statement from prepare(), binds its
 * parameters, then steps and reads the columns of each row before the next step. Checked failures
 * end in SqliteConnection::raise(). The error text and errno belong to the handle, so they are
 * read before another SQLite call on it can replace them.
 */
#include "core/backend/sqlite/sqlite_connection.h"

#include "core/backend/backend_error.h"
#include "core/backend/sqlite/sqlite_busy_error.h"
#include "core/backend/sqlite/sqlite_busy_wait.h"
#include "core/backend/sqlite/sqlite_disk_full_error.h"
#include "core/backend/sqlite/sqlite_statement_guard.h"

#include <QHash>

#include <sqlite3.h>

#include <cerrno>

namespace vantora {

struct SqliteConnection::Cache
{
    // Keyed by the address of the SQL text, not its content, so a text must stay unchanged at its
    // address while the connection lives. The shared_ptr keeps a statement in place when the hash
    // grows, so references from prepare() stay valid.
    QHash<const char *, std::shared_ptr<SqliteStatement>> statements;
    SqliteBusyWait busyWait;
};

SqliteConnection::SqliteConnection(const QString &path, Access access)
    : m_path(path), m_cache(std::make_unique<Cache>())
{
    const int flags = (access == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                                  : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
            | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still leave a handle, which holds the reason and must be closed here:
        // the destructor does not run when a constructor throws.
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                     : QStringLiteral("out of memory");
        const int systemError = m_db ? sqlite3_system_errno(m_db) : 0;
        sqlite3_close(m_db);
        m_db = nullptr;
        raise(rc, systemError, QStringLiteral("Cannot open the store at %1: %2").arg(path, message));
    }
    m_cache->busyWait.install(m_db, path);
    try {
        // SQLite keeps this setting per connection, not in the file, so each open sets it again.
        exec("PRAGMA foreign_keys=ON");
    } catch (...) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

SqliteConnection::~SqliteConnection()
{
    m_cache.reset(); // statements must be finalised before the connection closes
    if (m_db)
        sqlite3_close(m_db);
}

void SqliteConnection::exec(const char *sql)
{
    char *error = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "unknown error");
        sqlite3_free(error);
        raise(rc, systemErrno(), QStringLiteral("Store error: %1").arg(message));
    }
}

void SqliteConnection::fail(int rc, const QString &what) const
{
    raise(rc, systemErrno(), QStringLiteral("%1: %2").arg(what, lastError()));
}

int SqliteConnection::systemErrno() const
{
    return sqlite3_system_errno(m_db);
}

void SqliteConnection::raise(int rc, int systemErrno, const QString &message) const
{
    // Extended codes carry the primary one in their low byte: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff is 10, SQLITE_IOERR. With ENOSPC that becomes SqliteDiskFullError, with another errno
    // BackendError.
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY)
        throw SqliteBusyError(SqliteBusyWait::gaveUpMessage(m_path));
    // SQLite says "disk I/O error" when the -shm or -wal beside the store cannot grow;
    // the system's reason tells a full disk from a damaged one.
    const bool systemSaysFull = systemErrno == ENOSPC
        && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN);
    if (primary == SQLITE_FULL || systemSaysFull)
        throw SqliteDiskFullError(QStringLiteral("No space left on the disk that holds %1. Nothing was written;"
                                                 " free some space there and try again.")
                                      .arg(m_path));
    throw BackendError(message);
}

void SqliteConnection::keepLogOnClose()
{
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

void SqliteConnection::copyInto(SqliteConnection &target)
{
    // The backup API records its errors on the destination's handle, so failures are raised
    // through target.
    sqlite3_backup *backup = sqlite3_backup_init(target.m_db, "main", m_db, "main");
    if (!backup)
        target.fail(sqlite3_errcode(target.m_db), QStringLiteral("Cannot copy %1").arg(m_path));
    // One step for the whole file: a single read snapshot, never restarted by writers.
    const int stepped = sqlite3_backup_step(backup, -1);
    // Finished before either result is tested, or a failed step would leak the backup object. The
    // step's result is still needed, as finish does not report a busy or locked step.
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
        target.fail(stepped, QStringLiteral("Cannot copy %1").arg(m_path));
    if (finished != SQLITE_OK)
        target.fail(finished, QStringLiteral("Cannot copy %1").arg(m_path));
}

SqliteStatement &SqliteConnection::prepare(const char *sql)
{
    // A text has one statement, so preparing it again ends a read still in progress on it. If the
    // constructor throws, the slot stays empty and the next call tries again.
    auto &slot = m_cache->statements[sql];
    if (!slot)
        slot = std::make_shared<SqliteStatement>(*this, sql);
    return slot->reset();
}

qint64 SqliteConnection::singleInteger(const char *sql)
{
    SqliteStatement &stmt = prepare(sql);
    SqliteStatementGuard guard(stmt);
    return stmt.step() ? stmt.integer(0) : 0;
}

bool SqliteConnection::hasTable(const QString &name)
{
    SqliteStatement &stmt = prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    SqliteStatementGuard guard(stmt);
    return stmt.bind(1, name).step();
}

// The value moves when another connection commits, not for this connection's own commits, and
// compares only with earlier values from the same connection.
qint64 SqliteConnection::dataVersion()
{
    SqliteStatement &stmt = prepare("PRAGMA data_version");
    stmt.step();
    const qint64 version = stmt.integer(0);
    stmt.reset();
    return version;
}

QString SqliteConnection::lastError() const
{
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}

SqliteStatement::SqliteStatement(SqliteConnection &connection, const char *sql)
    : m_connection(connection)
{
    const int rc = sqlite3_prepare_v3(connection.handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        connection.fail(rc, QStringLiteral("Store error"));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

SqliteStatement &SqliteStatement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone on return.
    sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, qint64 value)
{
    sqlite3_bind_int64(m_stmt, index, value);
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, double value)
{
    sqlite3_bind_double(m_stmt, index, value);
    return *this;
}

SqliteStatement &SqliteStatement::bindBlob(int index, const QByteArray &blob)
{
    sqlite3_bind_blob(m_stmt, index, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement &SqliteStatement::bindNull(int index)
{
    sqlite3_bind_null(m_stmt, index);
    return *this;
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString message = m_connection.lastError();
    const int systemErrno = m_connection.systemErrno();
    sqlite3_reset(m_stmt);
    m_connection.raise(rc, systemErrno, QStringLiteral("Store error: %1").arg(message));
}

void SqliteStatement::run()
{
    while (step()) {
    }
    sqlite3_reset(m_stmt);
}

QString SqliteStatement::text(int column) const
{
    // Text before length: the first call may convert the value to UTF-8, and the second then
    // counts those bytes, 2 for the integer 42.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column));
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QByteArray SqliteStatement::blob(int column) const
{
    // SQLite gives a null pointer for an empty blob as well as for NULL; isNull() tells them
    // apart.
    const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
    return QByteArray(data, sqlite3_column_bytes(m_stmt, column));
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

SqliteTransaction::SqliteTransaction(SqliteConnection &connection) : m_connection(connection)
{
    // IMMEDIATE takes the write lock here, so a wait for another writer comes before any work of
    // the transaction is done.
    m_connection.exec("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction()
{
    if (!m_done) {
        try {
            // This can fail when SQLite has already rolled back by itself, as it may on a full
            // disk; an exception leaving the destructor would end the program.
            m_connection.exec("ROLLBACK");
        } catch (...) {
        }
    }
}

void SqliteTransaction::commit()
{
    // If this throws, m_done stays false and the destructor rolls back.
    m_connection.exec("COMMIT");
    m_done = true;
}

} // namespace vantora
