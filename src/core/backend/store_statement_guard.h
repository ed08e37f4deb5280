#pragma once

#include "core/backend/sqlite_connection.h"

namespace vantora {

// Resets a cached statement when a read ends, early or by an exception: a statement left
// mid-way keeps its read snapshot open, hiding later commits of other processes.
class StoreStatementGuard
{
public:
    explicit StoreStatementGuard(SqliteStatement &stmt) : m_stmt(stmt) {}
    ~StoreStatementGuard() { m_stmt.reset(); }
    StoreStatementGuard(const StoreStatementGuard &) = delete;
    StoreStatementGuard &operator=(const StoreStatementGuard &) = delete;

private:
    SqliteStatement &m_stmt;
};

} // namespace vantora
