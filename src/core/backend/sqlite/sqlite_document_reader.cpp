/*
 * Reads rows of the documents table and turns them into documents, decoded or as stored depending
 * on the Row type. Single lookups go through encodedData, which fetches the raw bytes, while lists
 * are drained from a statement by readRows or readKeyedRows through a DocumentRowBuilder.
 * Statements come from the connection's cache and are shared, so each is drained completely before
 * the list is returned.
 */
#include "core/backend/sqlite/sqlite_document_reader.h"

#include "core/backend/document_row_builder.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_statement_guard.h"
#include "core/backend/value_codec.h"

namespace vantora {

namespace {

// Drains stmt, whose columns are (collection, id, data).
QList<Document> readKeyedRows(SqliteStatement &stmt)
{
    // The statement arrives already bound; the guard covers it from here on, also when building a
    // document throws.
    SqliteStatementGuard guard(stmt);
    DocumentRowBuilder<Document> builder;
    QList<Document> documents;
    while (stmt.step()) {
        const DocumentKey key{stmt.text(0), stmt.text(1)};
        documents.append(builder.make(key.id, key.collection, stmt.blob(2)));
    }
    return documents;
}

} // namespace

// No value means that there is no such row; a row with empty data still gives a value. The bytes
// are not decoded, so this works even for data that decodeDocument would reject.
std::optional<QByteArray> SqliteDocumentReader::encodedData(const DocumentKey &key)
{
    SqliteStatement &stmt =
        m_connection.prepare("SELECT data FROM documents WHERE collection = ?1 AND id = ?2");
    SqliteStatementGuard guard(stmt);
    stmt.bind(1, key.collection).bind(2, key.id);
    if (!stmt.step())
        return std::nullopt;
    return stmt.blob(0);
}

std::optional<DocumentData> SqliteDocumentReader::data(const DocumentKey &key)
{
    const std::optional<QByteArray> encoded = encodedData(key);
    if (!encoded)
        return std::nullopt;
    // Decoding may throw BackendError, so damaged data is reported differently from a missing
    // document.
    return decodeDocument(*encoded);
}

template<class Row>
std::optional<Row> SqliteDocumentReader::document(const DocumentKey &key)
{
    std::optional<QByteArray> found = encodedData(key);
    if (!found)
        return std::nullopt;
    // The bytes are moved on, as found is not needed again.
    return DocumentRowBuilder<Row>().make(key.id, key.collection, std::move(*found));
}

qsizetype SqliteDocumentReader::count(const QString &collectionPath)
{
    SqliteStatement &stmt =
        m_connection.prepare("SELECT count(*) FROM documents WHERE collection = ?1");
    SqliteStatementGuard guard(stmt);
    stmt.bind(1, collectionPath);
    // count(*) without grouping yields exactly one row, so the result needs no check; an unknown
    // collection counts 0.
    stmt.step();
    return qsizetype(stmt.integer(0));
}

template<class Row>
QList<Row> SqliteDocumentReader::collection(const QString &collectionPath)
{
    // Sizing the list up front spares large collections repeated regrowth of a
    // multi-megabyte buffer, which fragments the heap.
    const qsizetype expected = count(collectionPath);
    // The count and this query are separate statements, so another writer may commit between them.
    // That is harmless: expected only reserves room, and the list still grows or stays shorter as
    // the rows require.
    SqliteStatement &stmt = m_connection.prepare(CollectionSql);
    stmt.bind(1, collectionPath);
    return readRows<Row>(stmt, collectionPath, expected);
}

QList<Document> SqliteDocumentReader::all()
{
    SqliteStatement &stmt =
        m_connection.prepare("SELECT collection, id, data FROM documents ORDER BY collection, id");
    // The column order of the query must match what readKeyedRows expects: collection, id, data.
    return readKeyedRows(stmt);
}

QList<Document> SqliteDocumentReader::page(const DocumentKey &after, int limit)
{
    // The pair is compared as a whole, collection first. After (a, 5) come (a, 6) and then (b, 1),
    // although 1 sorts before 5. Passing the last key of one page as after continues without gaps
    // or repeats, even if that document has since been deleted. SQLite takes a negative limit as
    // no limit.
    SqliteStatement &stmt = m_connection.prepare(
        "SELECT collection, id, data FROM documents WHERE (collection, id) > (?1, ?2)"
        " ORDER BY collection, id LIMIT ?3");
    stmt.bind(1, after.collection).bind(2, after.id).bind(3, qint64(limit));
    return readKeyedRows(stmt);
}

template<class Row>
QList<Row> SqliteDocumentReader::readRows(SqliteStatement &stmt, const QString &collectionPath, qsizetype expected)
{
    SqliteStatementGuard guard(stmt);
    DocumentRowBuilder<Row> builder;
    QList<Row> documents;
    documents.reserve(expected);
    while (stmt.step()) {
        // The query selects only id and data, so the collection is filled in from the argument; it
        // must be the one the statement was bound to.
        documents.append(builder.make(stmt.text(0), collectionPath, stmt.blob(1)));
    }
    return documents;
}

// The template bodies are in this source file, so other files can link only against the Row types
// instantiated here. A new Row type needs its own lines below.
template std::optional<Document> SqliteDocumentReader::document<Document>(const DocumentKey &);
template std::optional<StoredDocument> SqliteDocumentReader::document<StoredDocument>(const DocumentKey &);
template QList<Document> SqliteDocumentReader::collection<Document>(const QString &);
template QList<StoredDocument> SqliteDocumentReader::collection<StoredDocument>(const QString &);
template QList<Document> SqliteDocumentReader::readRows<Document>(SqliteStatement &, const QString &, qsizetype);
template QList<StoredDocument> SqliteDocumentReader::readRows<StoredDocument>(SqliteStatement &, const QString &,
                                                                             qsizetype);

} // namespace vantora
