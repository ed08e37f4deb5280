#pragma once

#include "core/backend/document_store.h"

namespace vantora {

class SqliteConnection;

// Answers lookups in the search index (sqlite_search_index.h) with the primary keys'
// order: a token or the tokens beginning with a prefix, within one collection.
class SqliteSearchReader
{
public:
    explicit SqliteSearchReader(SqliteConnection &connection) : m_connection(connection) {}

    QList<SearchTokenHit> tokens(const SearchTokenQuery &query);
    QStringList nameWords(const QStringList &variants);
    QList<SearchTokenHit> descending(const QString &collection, const QString &from, const QString &to,
                                     const SearchTokenHit &before, int limit);

private:
    void readTokens(const SearchTokenQuery &query, QList<SearchTokenHit> &hits);
    void readPrefix(const SearchTokenQuery &query, const QString &prefix, QList<SearchTokenHit> &hits);

    SqliteConnection &m_connection;
};

} // namespace vantora
