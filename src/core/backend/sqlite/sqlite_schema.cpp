#include "core/backend/sqlite/sqlite_schema.h"

#include "core/backend/backend_error.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_file_identity.h"
#include "core/backend/sqlite/sqlite_search_index.h"
#include "core/backend/sqlite/sqlite_statement_guard.h"

#include <array>

namespace vantora {

namespace {

// Version 1: documents keyed by (collection, id); the field index holds one row per
// top-level scalar field (element 0) and per scalar element of a top-level list
// (element 1); value has no affinity so text "1" and integer 1 stay apart. A document's
// rows are found from its data, so they need no index of their own.
constexpr const char *SchemaVersion1[] = {
    ("CREATE TABLE documents ("
     " collection TEXT NOT NULL, id TEXT NOT NULL, data BLOB NOT NULL,"
     " PRIMARY KEY (collection, id)) WITHOUT ROWID"),
    ("CREATE TABLE field_index ("
     " collection TEXT NOT NULL, field TEXT NOT NULL, element INTEGER NOT NULL,"
     " kind INTEGER NOT NULL, value BLOB NOT NULL, id TEXT NOT NULL,"
     " PRIMARY KEY (collection, field, element, kind, value, id)) WITHOUT ROWID"),
    ("CREATE TABLE collection_changes ("
     " collection TEXT NOT NULL PRIMARY KEY, counter INTEGER NOT NULL) WITHOUT ROWID"),
};

// Version 2: the accounts and the records they sign in for, kept in the same file so that
// one transaction can write accounts and documents together. Stores of version 1 already
// have these tables.
constexpr const char *SchemaVersion2[] = {
    ("CREATE TABLE IF NOT EXISTS accounts ("
     " uid TEXT PRIMARY KEY, email TEXT NOT NULL, email_key TEXT NOT NULL UNIQUE,"
     " password_hash TEXT NOT NULL, created_at INTEGER NOT NULL)"),
    ("CREATE TABLE IF NOT EXISTS sign_in_tokens ("
     " token_hash BLOB PRIMARY KEY,"
     " uid TEXT NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,"
     " created_at INTEGER NOT NULL)"),
    "CREATE INDEX IF NOT EXISTS sign_in_tokens_by_uid ON sign_in_tokens(uid)",
    ("CREATE TABLE IF NOT EXISTS account_records ("
     " uid TEXT PRIMARY KEY REFERENCES accounts(uid) ON DELETE CASCADE,"
     " record_path TEXT NOT NULL UNIQUE)"),
};

// Version 3: the search index, kept by the document writer (sqlite_search_index.h).
// Tokens are looked up by their beginning within a collection; a variant leads to the
// name words it was made from.
constexpr const char *SchemaVersion3[] = {
    ("CREATE TABLE IF NOT EXISTS search_tokens ("
     " collection TEXT NOT NULL, token TEXT NOT NULL, id TEXT NOT NULL,"
     " PRIMARY KEY (collection, token, id)) WITHOUT ROWID"),
    ("CREATE TABLE IF NOT EXISTS search_variants ("
     " variant TEXT NOT NULL, word TEXT NOT NULL,"
     " PRIMARY KEY (variant, word)) WITHOUT ROWID"),
};

// Version 4: a log of the documents changed, kept by triggers whoever writes, so that an
// open page learns which documents to read again (sqlite_watch_source.h). Only the last
// entries are kept: a reader that fell further behind reads everything again.
constexpr const char *SchemaVersion4[] = {
    ("CREATE TABLE IF NOT EXISTS document_changes ("
     " seq INTEGER PRIMARY KEY AUTOINCREMENT, collection TEXT NOT NULL, id TEXT NOT NULL)"),
    ("CREATE TRIGGER IF NOT EXISTS documents_inserted_logged AFTER INSERT ON documents BEGIN"
     " INSERT INTO document_changes (collection, id) VALUES (NEW.collection, NEW.id);"
     " DELETE FROM document_changes WHERE seq <= last_insert_rowid() - 10000; END"),
    ("CREATE TRIGGER IF NOT EXISTS documents_updated_logged AFTER UPDATE ON documents BEGIN"
     " INSERT INTO document_changes (collection, id) VALUES (NEW.collection, NEW.id);"
     " DELETE FROM document_changes WHERE seq <= last_insert_rowid() - 10000; END"),
    ("CREATE TRIGGER IF NOT EXISTS documents_deleted_logged AFTER DELETE ON documents BEGIN"
     " INSERT INTO document_changes (collection, id) VALUES (OLD.collection, OLD.id);"
     " DELETE FROM document_changes WHERE seq <= last_insert_rowid() - 10000; END"),
};

struct Migration
{
    const char *const *statements;
    std::size_t count;
};

// migrations[n] brings a store from version n to n + 1.
constexpr std::array<Migration, SqliteSchema::CurrentVersion> Migrations = {{
    {SchemaVersion1, std::size(SchemaVersion1)},
    {SchemaVersion2, std::size(SchemaVersion2)},
    {SchemaVersion3, std::size(SchemaVersion3)},
    {SchemaVersion4, std::size(SchemaVersion4)},
}};

void createMetaTable(SqliteConnection &connection)
{
    connection.exec("CREATE TABLE IF NOT EXISTS meta ("
                    " key TEXT NOT NULL PRIMARY KEY, value) WITHOUT ROWID");
}

void writeVersion(SqliteConnection &connection, int version)
{
    connection.prepare("INSERT INTO meta (key, value) VALUES ('schema_version', ?1)"
                       " ON CONFLICT (key) DO UPDATE SET value = excluded.value")
        .bind(1, qint64(version))
        .run();
}

void refuseNewer(int version)
{
    if (version > SqliteSchema::CurrentVersion)
        throw BackendError(QStringLiteral("The store was written by a newer version of the program"
                                          " (schema %1, this program knows up to %2)")
                               .arg(version)
                               .arg(SqliteSchema::CurrentVersion));
}

} // namespace

int SqliteSchema::version(SqliteConnection &connection)
{
    SqliteStatement &stmt = connection.prepare("SELECT value FROM meta WHERE key = 'schema_version'");
    SqliteStatementGuard guard(stmt);
    return stmt.step() ? int(stmt.integer(0)) : 0;
}

void SqliteSchema::ensure(SqliteConnection &connection)
{
    if (SqliteFileIdentity::require(connection) == SqliteFileIdentity::Kind::Store) {
        const int found = version(connection);
        refuseNewer(found);
        if (found == CurrentVersion && SqliteSearchIndex::isCurrent(connection))
            return; // up to date: no write lock is taken
    }
    SqliteTransaction transaction(connection);
    // Another process may have created or upgraded the store while this one waited.
    SqliteFileIdentity::require(connection);
    createMetaTable(connection);
    int current = version(connection);
    refuseNewer(current);
    connection.exec(QByteArray("PRAGMA application_id = " + QByteArray::number(SqliteFileIdentity::ApplicationId))
                        .constData());
    for (; current < CurrentVersion; ++current) {
        const Migration &migration = Migrations[std::size_t(current)];
        for (std::size_t i = 0; i < migration.count; ++i)
            connection.exec(migration.statements[i]);
        writeVersion(connection, current + 1);
    }
    if (!SqliteSearchIndex::isCurrent(connection))
        SqliteSearchIndex::rebuild(connection);
    transaction.commit();
}

} // namespace vantora
