#pragma once

#include "core/backend/document_store.h"
#include "core/backend/store_paths.h"

namespace vantora {

class SqliteConnection;
class SqliteStatement;

// Reads documents, decoded (Document) or as stored (StoredDocument); collections come in
// identifier order.
class SqliteDocumentReader
{
public:
    static constexpr const char *CollectionSql =
        "SELECT id, data FROM documents WHERE collection = ?1 ORDER BY id";

    explicit SqliteDocumentReader(SqliteConnection &connection) : m_connection(connection) {}

    std::optional<QByteArray> encodedData(const DocumentKey &key);
    std::optional<DocumentData> data(const DocumentKey &key);
    template<class Row = Document>
    std::optional<Row> document(const DocumentKey &key);
    qsizetype count(const QString &collectionPath);
    template<class Row = Document>
    QList<Row> collection(const QString &collectionPath);
    QList<Document> all();
    // Up to limit documents ordered by collection and identifier, after the given key.
    QList<Document> page(const DocumentKey &after, int limit);

    // Drains stmt, whose columns are (id, data), into documents of collectionPath;
    // expected sizes the list in advance.
    template<class Row = Document>
    static QList<Row> readRows(SqliteStatement &stmt, const QString &collectionPath, qsizetype expected = 0);

private:
    SqliteConnection &m_connection;
};

} // namespace vantora
