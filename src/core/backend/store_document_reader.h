#pragma once

#include "core/backend/document_store.h"
#include "core/backend/store_paths.h"

namespace vantora {

class SqliteConnection;
class SqliteStatement;

// Reads and decodes documents; collections come in identifier order.
class StoreDocumentReader
{
public:
    static constexpr const char *CollectionSql =
        "SELECT id, data FROM documents WHERE collection = ?1 ORDER BY id";

    explicit StoreDocumentReader(SqliteConnection &connection) : m_connection(connection) {}

    std::optional<QByteArray> encodedData(const DocumentKey &key);
    std::optional<DocumentData> data(const DocumentKey &key);
    std::optional<Document> document(const DocumentKey &key);
    qsizetype count(const QString &collectionPath);
    QList<Document> collection(const QString &collectionPath);
    QList<Document> all();
    // Up to limit documents ordered by collection and identifier, after the given key.
    QList<Document> page(const DocumentKey &after, int limit);

    // Drains stmt, whose columns are (id, data), into documents of collectionPath;
    // expected sizes the list in advance.
    static QList<Document> readRows(SqliteStatement &stmt, const QString &collectionPath,
                                    qsizetype expected = 0);

private:
    SqliteConnection &m_connection;
};

} // namespace vantora
