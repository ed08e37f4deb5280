#pragma once

#include "core/backend/search_index_fields.h"
#include "core/backend/store_paths.h"

namespace vantora {

class PostgresConnection;

// The server's search_tokens and search_variants tables, kept with the documents in the
// batch's transaction: a touched document's tokens are removed and its final ones
// written, a few statements for the whole batch. As on the embedded store, a word's
// variants stay when its last document goes.
class PostgresSearchIndex
{
public:
    explicit PostgresSearchIndex(PostgresConnection &connection) : m_connection(connection) {}

    // The document was touched by the batch and now holds these tokens (none when it
    // was removed); call once per document, then write().
    void replace(const DocumentKey &key, const QList<SearchToken> &tokens);
    void write();

    // Whether the index was built by the rules of this program.
    static bool isCurrent(PostgresConnection &connection);
    // Empties the index and fills it from every document, then marks it current; inside a
    // transaction.
    static void rebuild(PostgresConnection &connection);

private:
    PostgresConnection &m_connection;
    QStringList m_touchedCollections, m_touchedIds;
    QStringList m_collections, m_tokens, m_ids;
    QStringList m_variants, m_words;
};

} // namespace vantora
