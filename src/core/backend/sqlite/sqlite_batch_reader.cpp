/*
 * Fetches many documents of one collection with a single SELECT, by identifiers or page by page.
 * Both methods check the collection path before anything else, answer trivial requests without a
 * query, and leave turning rows into the wanted type to SqliteDocumentReader.
 */
#include "core/backend/sqlite/sqlite_batch_reader.h"

#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_document_reader.h"
#include "core/backend/store_paths.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace vantora {

template<class Row>
QList<Row> SqliteBatchReader::byIds(const QString &collectionPath, const QStringList &ids)
{
    const QString collection = checkedCollectionPath(collectionPath);
    if (ids.isEmpty())
        return {};
    // The identifiers travel as one JSON array bound as a value, never as SQL text.
    const QString idList =
        QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact));
    // Rows come in id order, not in the order asked: for b, a, b, x with only a and b stored, the
    // result is a, b. Repeats and unknown ids add nothing.
    SqliteStatement &stmt = m_connection.prepare(
        "SELECT id, data FROM documents WHERE collection = ?1"
        " AND id IN (SELECT value FROM json_each(?2)) ORDER BY id");
    stmt.bind(1, collection).bind(2, idList);
    return SqliteDocumentReader::readRows<Row>(stmt, collection);
}

// The template bodies live in this source file, so another Row type needs its own instantiation
// here to link.
template QList<Document> SqliteBatchReader::byIds<Document>(const QString &, const QStringList &);
template QList<StoredDocument> SqliteBatchReader::byIds<StoredDocument>(const QString &, const QStringList &);

template<class Row>
QList<Row> SqliteBatchReader::page(const QString &collectionPath, const QString &afterId, int limit)
{
    const QString collection = checkedCollectionPath(collectionPath);
    // SQLite reads a negative LIMIT as no limit, which would return the whole rest of the
    // collection.
    if (limit <= 0)
        return {};
    // The bound is exclusive, so the last id of one page starts the next: with a, b, c, d and
    // limit 2, afterId b gives c, d, and d gives an empty list.
    SqliteStatement &stmt = m_connection.prepare(
        "SELECT id, data FROM documents WHERE collection = ?1 AND id > ?2 ORDER BY id LIMIT ?3");
    stmt.bind(1, collection).bind(2, afterId).bind(3, qint64(limit));
    return SqliteDocumentReader::readRows<Row>(stmt, collection, limit);
}

template QList<Document> SqliteBatchReader::page<Document>(const QString &, const QString &, int);
template QList<StoredDocument> SqliteBatchReader::page<StoredDocument>(const QString &, const QString &, int);

} // namespace vantora
