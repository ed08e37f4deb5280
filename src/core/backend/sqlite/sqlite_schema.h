#pragma once

namespace vantora {

class SqliteConnection;

// The tables of the store file: documents with their index, and the sign-in accounts.
// An up-to-date store is recognised by reading alone; creating or upgrading it runs in
// one write transaction, so that processes opening the same file at once do not race.
// Throws BackendError when the file was written by a newer program or belongs to
// another program.
class SqliteSchema
{
public:
    static constexpr int CurrentVersion = 2;

    static void ensure(SqliteConnection &connection);
    static int version(SqliteConnection &connection);
};

} // namespace vantora
