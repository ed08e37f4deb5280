/*
 * Turns rows of the documents table into documents. Single documents go through encodedData(),
 * whose bytes data() decodes and document() hands to a row builder. Lists step through a statement
 * and build one document per row: readKeyedRows() serves statements that span collections and
 * carry the collection as a column, readRows() those for one collection known in advance.
 */
#include "core/backend/store_document_reader.h"

#include "core/backend/document_row_builder.h"
#include "core/backend/sqlite_connection.h"
#include "core/backend/store_statement_guard.h"
#include "core/backend/value_codec.h"

namespace vantora {

namespace {

// Drains stmt, whose columns are (collection, id, data).
QList<Document> readKeyedRows(SqliteStatement &stmt)
{
    StoreStatementGuard guard(stmt);
    DocumentRowBuilder<Document> builder;
    QList<Document> documents;
    while (stmt.step()) {
        const DocumentKey key{stmt.text(0), stmt.text(1)};
        documents.append(builder.make(key.id, key.collection, stmt.blob(2)));
    }
    return documents;
}

} // namespace

// An empty optional means that the document does not exist; a stored value of zero length still
// comes back as a value.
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

template<class Row>
std::optional<Row> StoreDocumentReader::document(const DocumentKey &key)
{
    // Not const, so that the encoded bytes can be moved into the builder below instead of copied.
    std::optional<QByteArray> found = encodedData(key);
    if (!found)
        return std::nullopt;
    return DocumentRowBuilder<Row>().make(key.id, key.collection, std::move(*found));
}

qsizetype StoreDocumentReader::count(const QString &collectionPath)
{
    SqliteStatement &stmt =
        m_connection.prepare("SELECT count(*) FROM documents WHERE collection = ?1");
    StoreStatementGuard guard(stmt);
    stmt.bind(1, collectionPath);
    // An aggregate without GROUP BY gives exactly one row, holding 0 for an unknown collection, so
    // there is a row to read after this step.
    stmt.step();
    return qsizetype(stmt.integer(0));
}

template<class Row>
QList<Row> StoreDocumentReader::collection(const QString &collectionPath)
{
    // Sizing the list up front spares large collections repeated regrowth of a
    // multi-megabyte buffer, which fragments the heap.
    const qsizetype expected = count(collectionPath);
    SqliteStatement &stmt = m_connection.prepare(CollectionSql);
    stmt.bind(1, collectionPath);
    return readRows<Row>(stmt, collectionPath, expected);
}

QList<Document> StoreDocumentReader::all()
{
    SqliteStatement &stmt =
        m_connection.prepare("SELECT collection, id, data FROM documents ORDER BY collection, id");
    return readKeyedRows(stmt);
}

QList<Document> StoreDocumentReader::page(const DocumentKey &after, int limit)
{
    // Compares the pair as a whole: after (a, 2) come (a, 3) and (b, 1), but not (a, 2) itself, so
    // a page does not repeat the key it starts from. The order must use the same two columns, or
    // LIMIT would cut off the wrong rows. SQLite returns nothing for a limit of 0 and all
    // remaining rows for a negative one.
    SqliteStatement &stmt = m_connection.prepare(
        "SELECT collection, id, data FROM documents WHERE (collection, id) > (?1, ?2)"
        " ORDER BY collection, id LIMIT ?3");
    stmt.bind(1, after.collection).bind(2, after.id).bind(3, qint64(limit));
    return readKeyedRows(stmt);
}

template<class Row>
QList<Row> StoreDocumentReader::readRows(SqliteStatement &stmt, const QString &collectionPath, qsizetype expected)
{
    StoreStatementGuard guard(stmt);
    DocumentRowBuilder<Row> builder;
    QList<Row> documents;
    // Only a hint: the list still grows if more rows arrive than were counted, as when another
    // connection commits between the count and this read.
    documents.reserve(expected);
    while (stmt.step()) {
        documents.append(builder.make(stmt.text(0), collectionPath, stmt.blob(1)));
    }
    return documents;
}

// The template bodies are in this file, so each row type used elsewhere must be instantiated here;
// a new one without its lines would fail to link.
template std::optional<Document> StoreDocumentReader::document<Document>(const DocumentKey &);
template std::optional<StoredDocument> StoreDocumentReader::document<StoredDocument>(const DocumentKey &);
template QList<Document> StoreDocumentReader::collection<Document>(const QString &);
template QList<StoredDocument> StoreDocumentReader::collection<StoredDocument>(const QString &);
template QList<Document> StoreDocumentReader::readRows<Document>(SqliteStatement &, const QString &, qsizetype);
template QList<StoredDocument> StoreDocumentReader::readRows<StoredDocument>(SqliteStatement &, const QString &,
                                                                             qsizetype);

} // namespace vantora
