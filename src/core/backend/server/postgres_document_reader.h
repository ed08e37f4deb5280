#pragma once

#include "core/backend/document_store.h"
#include "core/backend/store_paths.h"

#include <QStringList>

namespace vantora {

class PostgresConnection;
class PostgresResult;

// Reads documents on the server, decoded (Document) or as stored (StoredDocument);
// collections come in identifier order, and filtered queries are answered from the field
// index.
class PostgresDocumentReader
{
public:
    explicit PostgresDocumentReader(PostgresConnection &connection) : m_connection(connection) {}

    template<class Row = Document>
    std::optional<Row> document(const DocumentKey &key);
    template<class Row = Document>
    QList<Row> collection(const QString &collectionPath);
    template<class Row = Document>
    QList<Row> query(const Query &query);
    // Up to limit documents ordered by collection and identifier, after the given key
    // (from the first when the key is empty).
    QList<Document> page(const DocumentKey &after, int limit);
    // The collection's documents among ids, in identifier order; one statement.
    template<class Row = Document>
    QList<Row> byIds(const QString &collectionPath, const QStringList &ids);
    // Up to limit documents of the collection after afterId, in identifier order.
    template<class Row = Document>
    QList<Row> collectionPage(const QString &collectionPath, const QString &afterId, int limit);
    // The server's plan for the query with sequential scans disabled, one line per step:
    // a scan that remains means no index can answer it.
    QStringList plan(const Query &query);

private:
    PostgresConnection &m_connection;
};

} // namespace vantora
