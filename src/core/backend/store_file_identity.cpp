/*
 * Classifies a database file by its page count, application id and tables before the program uses
 * it as a store. inspect makes the decision with reading statements alone, and require turns a
 * foreign or unreadable file into a BackendError that names the path. Callers of require thus get
 * Empty, Store or UnmarkedStore, never Foreign.
 */
#include "core/backend/store_file_identity.h"

#include "core/backend/backend_error.h"
#include "core/backend/sqlite_connection.h"
#include "core/backend/store_busy_error.h"
#include "core/backend/store_statement_guard.h"

namespace vantora {

namespace {

qint64 singleInteger(SqliteConnection &connection, const char *sql)
{
    SqliteStatement &stmt = connection.prepare(sql);
    StoreStatementGuard guard(stmt);
    // No row reads as 0, the same as a stored 0. The guard resets the statement after the value
    // has been taken.
    return stmt.step() ? stmt.integer(0) : 0;
}

bool hasTable(SqliteConnection &connection, const QString &name)
{
    SqliteStatement &stmt = connection.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    StoreStatementGuard guard(stmt);
    stmt.bind(1, name);
    return stmt.step();
}

} // namespace

int StoreFileIdentity::applicationId(SqliteConnection &connection)
{
    return int(singleInteger(connection, "PRAGMA application_id"));
}

StoreFileIdentity::Kind StoreFileIdentity::inspect(SqliteConnection &connection)
{
    if (singleInteger(connection, "PRAGMA page_count") == 0)
        return Kind::Empty;
    const int id = applicationId(connection);
    // A file holding no table yet (only switched to WAL, say) holds nothing to lose.
    if ((id == 0 || id == ApplicationId) && singleInteger(connection, "SELECT count(*) FROM sqlite_master") == 0)
        return Kind::Empty;
    if (id == ApplicationId)
        return Kind::Store;
    // An application id of 0 is SQLite's default, so it proves nothing by itself. Both tables must
    // be there: a file with id 0 and just a documents table is Foreign.
    if (id == 0 && hasTable(connection, QStringLiteral("meta"))
            && hasTable(connection, QStringLiteral("documents")))
        return Kind::UnmarkedStore;
    return Kind::Foreign;
}

StoreFileIdentity::Kind StoreFileIdentity::require(SqliteConnection &connection)
{
    Kind kind = Kind::Foreign;
    try {
        // A busy store is passed on unchanged, so that a file locked for the moment is not
        // reported as something other than a store.
        kind = inspect(connection);
    } catch (const StoreBusyError &) {
        throw;
    } catch (const BackendError &error) {
        throw BackendError(QStringLiteral("%1 is not a Vantora store: it cannot be read as a database (%2).")
                               .arg(connection.path(), error.message()));
    }
    if (kind == Kind::Foreign)
        throw BackendError(QStringLiteral("%1 is not a Vantora store: it is a database of another program."
                                          " It was left unchanged.")
                               .arg(connection.path()));
    return kind;
}

} // namespace vantora
