#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace vantora {

class SqliteStatement;

// One SQLite connection that waits while another connection holds a lock it needs
// (SqliteBusyWait), so that several connections and processes share one file without
// "database is locked" failures. Errors throw BackendError, SqliteBusyError when the wait
// reached its limit, SqliteDiskFullError when the disk is full. Opening changes nothing
// in the file: the store's own set-up (WAL, durability, schema) is
// openSqliteStoreConnection's. Not thread-safe: use it from one thread at a time.
class SqliteConnection
{
public:
    enum class Access { ReadWrite, ReadOnly };

    explicit SqliteConnection(const QString &path, Access access = Access::ReadWrite);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    void exec(const char *sql);
    // Prepared once per connection and reused.
    SqliteStatement &prepare(const char *sql);
    qint64 dataVersion();
    // The first column of the first row of the statement, 0 when there is no row.
    qint64 singleInteger(const char *sql);
    bool hasTable(const QString &name);
    QString lastError() const;
    sqlite3 *handle() const { return m_db; }
    const QString &path() const { return m_path; }
    // Throws the error SQLite reported for rc, prefixed by what.
    [[noreturn]] void fail(int rc, const QString &what) const;
    // The system's errno of the last failed file operation (sqlite3_system_errno).
    int systemErrno() const;
    // Throws for rc: SqliteBusyError when a lock was waited for too long,
    // SqliteDiskFullError when the disk is full (SQLITE_FULL, or a failed file operation
    // whose system error was ENOSPC), BackendError with message otherwise.
    [[noreturn]] void raise(int rc, int systemErrno, const QString &message) const;
    // Closing then leaves a write-ahead log as it is, for a file that is not ours to change.
    void keepLogOnClose();
    // Copies the whole database into target through SQLite's online backup API, as one
    // consistent snapshot; writers of this database go on meanwhile (WAL).
    void copyInto(SqliteConnection &target);

private:
    QString m_path;
    sqlite3 *m_db = nullptr;
    struct Cache;
    std::unique_ptr<Cache> m_cache;
};

// A prepared statement; bind() with 1-based indexes, then step() row by row.
class SqliteStatement
{
public:
    SqliteStatement(SqliteConnection &connection, const char *sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    SqliteStatement &reset();
    SqliteStatement &bind(int index, const QString &text);
    SqliteStatement &bind(int index, qint64 value);
    SqliteStatement &bind(int index, double value);
    SqliteStatement &bindBlob(int index, const QByteArray &blob);
    SqliteStatement &bindNull(int index);

    // True while a row is available.
    bool step();
    void run(); // step() to completion, for writes

    QString text(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QByteArray blob(int column) const;
    bool isNull(int column) const;

private:
    SqliteConnection &m_connection;
    sqlite3_stmt *m_stmt = nullptr;
};

// BEGIN IMMEDIATE ... COMMIT; rolls back unless commit() was called.
class SqliteTransaction
{
public:
    explicit SqliteTransaction(SqliteConnection &connection);
    ~SqliteTransaction();
    void commit();

private:
    SqliteConnection &m_connection;
    bool m_done = false;
};

} // namespace vantora
