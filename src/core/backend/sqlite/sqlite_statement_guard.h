#pragma once

#include "core/backend/sqlite/sqlite_connection.h"

namespace vantora {

// Resets a cached statement when a read ends, early or by an exception: a statement left
// mid-way keeps its read snapshot open, hiding later commits of other processes.
class SqliteStatementGuard
{
public:
    explicit SqliteStatementGuard(SqliteStatement &stmt) : m_stmt(stmt) {}
    ~SqliteStatementGuard() { m_stmt.reset(); }
    SqliteStatementGuard(const SqliteStatementGuard &) = delete;
    SqliteStatementGuard &operator=(const SqliteStatementGuard &) = delete;

private:
    SqliteStatement &m_stmt;
};

} // namespace vantora
