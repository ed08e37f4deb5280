#pragma once

#include <QString>

namespace vantora {

class SqliteConnection;

// What a database file is, found by reading only, so that a file of another program is
// refused before anything in it changes.
class SqliteFileIdentity
{
public:
    // "Vant": the SQLite application id of every Vantora store.
    static constexpr int ApplicationId = 0x56616e74;

    enum class Kind {
        Empty,         // a new file: the store is created in it
        Store,         // a Vantora store
        UnmarkedStore, // a Vantora store written before stores carried the application id
        Foreign,       // anything else
    };

    static Kind inspect(SqliteConnection &connection);
    // Throws BackendError naming the file unless it is empty or a store; reads only.
    static Kind require(SqliteConnection &connection);
    static int applicationId(SqliteConnection &connection);
};

} // namespace vantora
