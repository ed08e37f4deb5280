#include "core/backend/store_document_reader.h"

#include "core/backend/sqlite_connection.h"
#include "core/backend/store_statement_guard.h"
#include "core/backend/value_codec.h"

namespace vantora {

namespace {

Document makeDocument(const QString &collectionPath, QString id, DocumentData data)
{
    Document document;
    document.path = collectionPath + QLatin1Char('/') + id;
    document.id = std::move(id);
    document.data = std::move(data);
    return document;
}

} // namespace

std::optional<QByteArray> StoreDocumentReader::encodedData(const DocumentKey &key)
{
    SqliteStatement &stmt =
        m_connection.prepare("SELECT data FROM documents WHERE collection = ?1 AND id = ?2");
    StoreStatementGuard guard(stmt);
    stmt.bind(1, key.collection).bind(2, key.id);
    if (!stmt.step())
        return std::nullopt;
    return stmt.blob(0);
}

std::optional<DocumentData> StoreDocumentReader::data(const DocumentKey &key)
{
    const std::optional<QByteArray> encoded = encodedData(key);
    if (!encoded)
        return std::nullopt;
    return decodeDocument(*encoded);
}

std::optional<Document> StoreDocumentReader::document(const DocumentKey &key)
{
    std::optional<DocumentData> found = data(key);
    if (!found)
        return std::nullopt;
    return Document{key.id, key.path(), std::move(*found)};
}

qsizetype StoreDocumentReader::count(const QString &collectionPath)
{
    SqliteStatement &stmt =
        m_connection.prepare("SELECT count(*) FROM documents WHERE collection = ?1");
    StoreStatementGuard guard(stmt);
    stmt.bind(1, collectionPath);
    stmt.step();
    return qsizetype(stmt.integer(0));
}

QList<Document> StoreDocumentReader::collection(const QString &collectionPath)
{
    // Sizing the list up front spares large collections repeated regrowth of a
    // multi-megabyte buffer, which fragments the heap.
    const qsizetype expected = count(collectionPath);
    SqliteStatement &stmt = m_connection.prepare(CollectionSql);
    stmt.bind(1, collectionPath);
    return readRows(stmt, collectionPath, expected);
}

QList<Document> StoreDocumentReader::all()
{
    SqliteStatement &stmt =
        m_connection.prepare("SELECT collection, id, data FROM documents ORDER BY collection, id");
    StoreStatementGuard guard(stmt);
    DocumentDecoder decoder;
    QList<Document> documents;
    while (stmt.step())
        documents.append(makeDocument(stmt.text(0), stmt.text(1), decoder.decode(stmt.blob(2))));
    return documents;
}

QList<Document> StoreDocumentReader::page(const DocumentKey &after, int limit)
{
    SqliteStatement &stmt = m_connection.prepare(
        "SELECT collection, id, data FROM documents WHERE (collection, id) > (?1, ?2)"
        " ORDER BY collection, id LIMIT ?3");
    StoreStatementGuard guard(stmt);
    stmt.bind(1, after.collection).bind(2, after.id).bind(3, qint64(limit));
    DocumentDecoder decoder;
    QList<Document> documents;
    while (stmt.step())
        documents.append(makeDocument(stmt.text(0), stmt.text(1), decoder.decode(stmt.blob(2))));
    return documents;
}

QList<Document> StoreDocumentReader::readRows(SqliteStatement &stmt, const QString &collectionPath,
                                              qsizetype expected)
{
    StoreStatementGuard guard(stmt);
    DocumentDecoder decoder;
    QList<Document> documents;
    documents.reserve(expected);
    while (stmt.step())
        documents.append(makeDocument(collectionPath, stmt.text(0), decoder.decode(stmt.blob(1))));
    return documents;
}

} // namespace vantora
