/*
 * Classifies a database file from its page count, application id and table names, using queries
 * that write nothing. inspect() goes from the emptiest case to the least certain one, and
 * require() turns a foreign or unreadable file into an error fit to show the user.
 */
#include "core/backend/sqlite/sqlite_file_identity.h"

#include "core/backend/backend_error.h"
#include "core/backend/sqlite/sqlite_busy_error.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_disk_full_error.h"
#include "core/backend/sqlite/sqlite_statement_guard.h"

namespace vantora {

int SqliteFileIdentity::applicationId(SqliteConnection &connection)
{
    return int(connection.singleInteger("PRAGMA application_id"));
}

SqliteFileIdentity::Kind SqliteFileIdentity::inspect(SqliteConnection &connection)
{
    if (connection.singleInteger("PRAGMA page_count") == 0)
        return Kind::Empty;
    const int id = applicationId(connection);
    // A file holding no table yet (only switched to WAL, say) holds nothing to lose.
    if ((id == 0 || id == ApplicationId) && connection.singleInteger("SELECT count(*) FROM sqlite_master") == 0)
        return Kind::Empty;
    if (id == ApplicationId)
        return Kind::Store;
    // 0 is the id SQLite reports when a program has set none, so it proves nothing by itself; both
    // tables must be present too.
    if (id == 0 && connection.hasTable(QStringLiteral("meta"))
            && connection.hasTable(QStringLiteral("documents")))
        return Kind::UnmarkedStore;
    return Kind::Foreign;
}

SqliteFileIdentity::Kind SqliteFileIdentity::require(SqliteConnection &connection)
{
    Kind kind = Kind::Foreign;
    try {
        kind = inspect(connection);
    } catch (const SqliteBusyError &) {
        // A locked database says nothing about what it holds, so the error keeps its type instead
        // of becoming "not a Vantora store".
        throw;
    } catch (const SqliteDiskFullError &) {
        throw; // the store may well be whole
    } catch (const BackendError &error) {
        throw BackendError(QStringLiteral("%1 is not a Vantora store: it cannot be read as a database (%2).")
                               .arg(connection.path(), error.message()));
    }
    // The other three kinds pass, and the caller gets the kind to tell them apart.
    if (kind == Kind::Foreign)
        throw BackendError(QStringLiteral("%1 is not a Vantora store: it is a database of another program."
                                          " It was left unchanged.")
                               .arg(connection.path()));
    return kind;
}

} // namespace vantora
