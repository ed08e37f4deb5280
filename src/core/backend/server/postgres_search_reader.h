#pragma once

#include "core/backend/document_store.h"

namespace vantora {

class PostgresConnection;

// Answers lookups in the server's search index with the same order as the embedded
// store: a token or the tokens beginning with a prefix, within one collection.
class PostgresSearchReader
{
public:
    explicit PostgresSearchReader(PostgresConnection &connection) : m_connection(connection) {}

    QList<SearchTokenHit> tokens(const SearchTokenQuery &query);
    QStringList nameWords(const QStringList &variants);
    QList<SearchTokenHit> descending(const QString &collection, const QString &from, const QString &to,
                                     const SearchTokenHit &before, int limit);

private:
    PostgresConnection &m_connection;
};

} // namespace vantora
