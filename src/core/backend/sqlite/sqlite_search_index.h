#pragma once

#include "core/backend/search_index_fields.h"
#include "core/backend/store_paths.h"

namespace vantora {

class SqliteConnection;

// Keeps the search_tokens and search_variants tables in step with the documents. Every
// call that changes them must run inside the write transaction that changes the
// document. A word's variants stay when its last document goes: they only ever lead
// to a word, and a word no document holds finds nothing.
class SqliteSearchIndex
{
public:
    explicit SqliteSearchIndex(SqliteConnection &connection) : m_connection(connection) {}

    // The document's tokens were `before` and are now `after`.
    void replace(const DocumentKey &key, const QList<SearchToken> &before, const QList<SearchToken> &after);
    // For a document whose data is unreadable; reads the collection's whole index.
    void removeEveryToken(const DocumentKey &key);

    // Whether the index was built by the rules of this program (SearchIndexFields::Version).
    static bool isCurrent(SqliteConnection &connection);
    // Empties the index and fills it from every document, then marks it current.
    static void rebuild(SqliteConnection &connection);

private:
    void addToken(const DocumentKey &key, const QString &token);
    void removeToken(const DocumentKey &key, const QString &token);
    void addVariants(const QList<SearchToken> &tokens);

    SqliteConnection &m_connection;
};

} // namespace vantora
