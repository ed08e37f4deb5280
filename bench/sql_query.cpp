/*
 * Wraps one prepared statement for repeated reads: start() rewinds and binds, next() steps row by
 * row, and the column readers give views into SQLite's own memory, valid until the next step or
 * reset. The query must be destroyed before its SqlDatabase, which cannot close while a statement
 * is left.
 */
#include "sql_query.h"

#include "sql_database.h"

#include <sqlite3.h>

namespace vantora::bench {

SqlQuery::SqlQuery(SqlDatabase &db, const char *sql) : m_db(db)
{
    if (sqlite3_prepare_v3(db.handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr) != SQLITE_OK)
        db.fail(sql);
}

SqlQuery::~SqlQuery()
{
    sqlite3_finalize(m_stmt);
}

SqlQuery &SqlQuery::start(std::initializer_list<QByteArrayView> texts)
{
    sqlite3_reset(m_stmt);
    int index = 1;
    for (const QByteArrayView text : texts)
        sqlite3_bind_text(m_stmt, index++, text.data(), int(text.size()), SQLITE_STATIC);
    return *this;
}

SqlQuery &SqlQuery::bindInt(int index, qint64 value)
{
    sqlite3_bind_int64(m_stmt, index, value);
    return *this;
}

bool SqlQuery::next()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    // Resetting ends the read after the last row or an error; SQLite still keeps the failed step's
    // message for fail().
    sqlite3_reset(m_stmt);
    if (rc != SQLITE_DONE)
        m_db.fail("Reading the store");
    return false;
}

void SqlQuery::finish()
{
    sqlite3_reset(m_stmt);
}

QByteArrayView SqlQuery::text(int column) const
{
    // Fetched before the size, since this call may convert the value to UTF-8 and change its
    // length.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return {data, sqlite3_column_bytes(m_stmt, column)};
}

QByteArrayView SqlQuery::blob(int column) const
{
    const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
    return {data, sqlite3_column_bytes(m_stmt, column)};
}

qint64 SqlQuery::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

} // namespace vantora::bench
