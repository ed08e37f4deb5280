#pragma once

namespace vantora {

class SqliteConnection;

// The store's tables, created or brought up to date in one write transaction so that
// processes opening the same file at once do not race. Throws BackendError when the
// file was written by a newer program.
class StoreSchema
{
public:
    static constexpr int CurrentVersion = 1;

    static void ensure(SqliteConnection &connection);
    static int version(SqliteConnection &connection);
};

} // namespace vantora
