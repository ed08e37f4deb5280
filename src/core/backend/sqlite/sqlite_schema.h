#pragma once

namespace vantora {

class SqliteConnection;

// The tables of the store file: documents with their field and search indexes, and the
// sign-in accounts. A search index built by other rules is built again on opening.
// An up-to-date store is recognised by reading alone; creating or upgrading it runs in
// one write transaction, so that processes opening the same file at once do not race.
// Throws BackendError when the file was written by a newer program or belongs to
// another program.
class SqliteSchema
{
public:
    static constexpr int CurrentVersion = 4;

    static void ensure(SqliteConnection &connection);
    static int version(SqliteConnection &connection);
};

} // namespace vantora
