#include "core/backend/server/postgres_schema.h"

#include "core/backend/server/postgres_connection.h"
#include "core/backend/server/postgres_privileges.h"
#include "core/backend/server/postgres_search_index.h"

namespace vantora {

namespace {

// Identifiers and paths are compared byte by byte (COLLATE "C"), the order the embedded
// store returns them in. The field index holds one row per top-level scalar field
// (element false) and per scalar element of a top-level list (element true); kind keeps
// types apart. Statement-level triggers announce every change of documents, whoever
// writes it, once per collection and transaction.
constexpr const char SchemaVersion1[] = R"SQL(
CREATE TABLE documents (
    collection text COLLATE "C" NOT NULL,
    id text COLLATE "C" NOT NULL,
    data bytea NOT NULL,
    PRIMARY KEY (collection, id));
CREATE TABLE field_index (
    collection text COLLATE "C" NOT NULL,
    field text COLLATE "C" NOT NULL,
    element boolean NOT NULL,
    kind smallint NOT NULL,
    value bytea NOT NULL,
    id text COLLATE "C" NOT NULL,
    PRIMARY KEY (collection, field, element, kind, value, id));
CREATE INDEX field_index_by_document ON field_index (collection, id);
CREATE TABLE accounts (
    uid text PRIMARY KEY,
    email text NOT NULL,
    email_key text NOT NULL UNIQUE,
    password_hash text NOT NULL,
    created_at bigint NOT NULL);
CREATE TABLE sign_in_tokens (
    token_hash bytea PRIMARY KEY,
    uid text NOT NULL REFERENCES accounts (uid) ON DELETE CASCADE,
    created_at bigint NOT NULL);
CREATE INDEX sign_in_tokens_by_uid ON sign_in_tokens (uid);
CREATE TABLE account_records (
    uid text PRIMARY KEY REFERENCES accounts (uid) ON DELETE CASCADE,
    record_path text NOT NULL UNIQUE);
CREATE TABLE objects (
    path text COLLATE "C" PRIMARY KEY,
    content bytea NOT NULL,
    created_at bigint NOT NULL);
CREATE FUNCTION announce_document_changes() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_notify('vantora_changes', collection) FROM (SELECT DISTINCT collection FROM changed) AS c;
    RETURN NULL;
END $$;
CREATE TRIGGER documents_inserted AFTER INSERT ON documents
    REFERENCING NEW TABLE AS changed FOR EACH STATEMENT EXECUTE FUNCTION announce_document_changes();
CREATE TRIGGER documents_updated AFTER UPDATE ON documents
    REFERENCING NEW TABLE AS changed FOR EACH STATEMENT EXECUTE FUNCTION announce_document_changes();
CREATE TRIGGER documents_deleted AFTER DELETE ON documents
    REFERENCING OLD TABLE AS changed FOR EACH STATEMENT EXECUTE FUNCTION announce_document_changes();
)SQL";

// Version 2: the search index, kept by the batch writer (postgres_search_index.h): tokens
// looked up by their beginning within a collection, and removed by document.
constexpr const char SchemaVersion2[] = R"SQL(
CREATE TABLE search_tokens (
    collection text COLLATE "C" NOT NULL,
    token text COLLATE "C" NOT NULL,
    id text COLLATE "C" NOT NULL,
    PRIMARY KEY (collection, token, id));
CREATE INDEX search_tokens_by_document ON search_tokens (collection, id);
CREATE TABLE search_variants (
    variant text COLLATE "C" NOT NULL,
    word text COLLATE "C" NOT NULL,
    PRIMARY KEY (variant, word));
)SQL";

// Version 4: the triggers also tell which documents changed, on a channel of their own
// (PostgresSchema::DocumentChannel) with the document's path as payload; a statement that
// changes many documents tells only its collections, with an empty identifier, as the
// notifications of one transaction are all kept until its commit.
constexpr const char SchemaVersion4[] = R"SQL(
CREATE OR REPLACE FUNCTION announce_document_changes() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_notify('vantora_changes', collection) FROM (SELECT DISTINCT collection FROM changed) AS c;
    IF (SELECT count(*) FROM changed) <= 500 THEN
        -- A payload may not pass 8000 bytes: a path too long to send is told by its collection.
        PERFORM pg_notify('vantora_document_changes',
                          CASE WHEN octet_length(collection) + octet_length(id) < 7900 THEN collection || '/' || id
                               ELSE collection || '/' END) FROM changed;
    ELSE
        PERFORM pg_notify('vantora_document_changes', collection || '/')
            FROM (SELECT DISTINCT collection FROM changed) AS c;
    END IF;
    RETURN NULL;
END $$;
)SQL";

// migrations()[n] brings a schema from version n to n + 1. Version 3: the account
// functions the staff role reaches the accounts through.
const char *const *migrations()
{
    static const char *const all[PostgresSchema::CurrentVersion] = {
        SchemaVersion1, SchemaVersion2, PostgresPrivileges::accountFunctions(), SchemaVersion4};
    return all;
}

// Advisory locks exclude only holders of the same key, so every program that migrates this schema
// has to use this value.
constexpr qint64 schemaLockKey = 0x76616e746f7261; // "vantora"

// Equal and older versions pass; a newer one stops here, before ensure() changes anything.
void checkNotNewer(int version)
{
    if (version > PostgresSchema::CurrentVersion)
        throw BackendError(QStringLiteral("The school's server was set up by a newer version of the program"
                                          " (schema %1, this program knows up to %2)")
                               .arg(version)
                               .arg(PostgresSchema::CurrentVersion));
}

} // namespace

int PostgresSchema::version(PostgresConnection &connection)
{
    // to_regclass yields null for an unknown table instead of an error. Selecting from a missing
    // meta table would fail, and would abort the transaction when called from inside ensure().
    const PostgresResult meta = connection.exec("SELECT to_regclass('meta') IS NOT NULL");
    if (!meta.boolean(0, 0))
        return 0;
    const PostgresResult found = connection.exec("SELECT value FROM meta WHERE key = 'schema_version'");
    // A meta table without the row also counts as version 0.
    return found.rows() == 0 ? 0 : found.text(0, 0).toInt();
}

void PostgresSchema::settleAfterBulkWrite(PostgresConnection &connection)
{
    connection.execScript("VACUUM (ANALYZE) documents, field_index, search_tokens, search_variants, objects,"
                          " accounts, account_records");
}

std::shared_ptr<PostgresConnection> PostgresSchema::openConnection(const ServerSettings &settings)
{
    auto connection = std::make_shared<PostgresConnection>(settings);
    // The hook is in place before callers receive the connection, so they need not call ensure()
    // themselves.
    connection->addConnectHook(&PostgresSchema::ensure);
    return connection;
}

void PostgresSchema::ensure(PostgresConnection &connection)
{
    const int seen = version(connection);
    checkNotNewer(seen);
    if (seen == CurrentVersion && PostgresSearchIndex::isCurrent(connection))
        return;
    // Staff computers only use the tables; their owner brings them up to date.
    if (!PostgresPrivileges::mayChangeSchema(connection))
        throw BackendError(
            seen < CurrentVersion
                ? QStringLiteral("The school's server holds the tables of an older version of the program (schema %1,"
                                 " this program needs %2): run vantora-admin server-setup on the server to bring them"
                                 " up to date.").arg(seen).arg(CurrentVersion)
                : QStringLiteral("The school's search index on the server was built by an older version of the"
                                 " program: run vantora-admin server-setup on the server to rebuild it."));
    connection.transaction([&connection] {
        connection.exec("SELECT pg_advisory_xact_lock($1)", PostgresParams().int64(schemaLockKey));
        int current = version(connection);
        checkNotNewer(current);
        if (current < CurrentVersion) {
            connection.execScript("CREATE TABLE IF NOT EXISTS meta (key text PRIMARY KEY, value text NOT NULL)");
            for (; current < CurrentVersion; ++current)
                connection.execScript(migrations()[current]);
            connection.exec("INSERT INTO meta (key, value) VALUES ('schema_version', $1)"
                            " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                            PostgresParams().text(QString::number(current)));
            PostgresPrivileges::closeFunctions(connection);
            // New tables and functions reach the staff role set up before them.
            if (const QString staff = PostgresPrivileges::staffRole(connection); !staff.isEmpty())
                PostgresPrivileges::grantToStaff(connection, staff);
        }
        if (!PostgresSearchIndex::isCurrent(connection))
            PostgresSearchIndex::rebuild(connection);
    });
}

} // namespace vantora
