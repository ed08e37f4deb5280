#pragma once

#include <memory>

namespace vantora {

class PostgresConnection;
struct ServerSettings;

// The school's tables on the server: documents with their field and search indexes like
// the embedded store's, accounts, sign-in tokens and stored objects. Created or brought
// up to date under an advisory lock, so machines that start at once do not race; a
// server whose schema and search index are current is only read.
class PostgresSchema
{
public:
    static constexpr int CurrentVersion = 4;
    // Every committed change to documents notifies this channel with the collection path.
    static constexpr const char *ChangeChannel = "vantora_changes";
    // And this one with the document's path, or the collection's path and a slash when a
    // statement changed too many documents to name them.
    static constexpr const char *DocumentChannel = "vantora_document_changes";

    // Throws BackendError when the schema was written by a newer program, or is older
    // and the connected role may not change it.
    static void ensure(PostgresConnection &connection);
    // 0 when the database holds no school tables yet.
    static int version(PostgresConnection &connection);
    // VACUUM (ANALYZE) of the school's tables, after they were filled at once (a copy, a
    // restore): the planner's figures, and the visibility map that lets the index reads
    // leave the tables alone, are there from the first read on rather than once the
    // server's autovacuum gets to them. Outside any transaction.
    static void settleAfterBulkWrite(PostgresConnection &connection);
    // A connection to the school's database that ensures the schema whenever it connects.
    static std::shared_ptr<PostgresConnection> openConnection(const ServerSettings &settings);
};

} // namespace vantora
