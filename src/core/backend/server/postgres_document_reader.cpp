#include "core/backend/server/postgres_document_reader.h"

#include "core/backend/server/postgres_connection.h"
#include "core/backend/server/postgres_index_key.h"
#include "core/backend/store_query_filters.h"
#include "core/backend/value_codec.h"

#include <array>

namespace vantora {

namespace {

constexpr const char documentSql[] = "SELECT data FROM documents WHERE collection = $1 AND id = $2";
constexpr const char collectionSql[] = "SELECT id, data FROM documents WHERE collection = $1 ORDER BY id";
constexpr const char pageSql[] =
    "SELECT collection, id, data FROM documents WHERE (collection, id) > ($1, $2)"
    " ORDER BY collection, id LIMIT $3";

// Parameters of the filter at position i: field, element, kind, value.
int firstParameter(int i) { return 2 + 4 * i; }

QByteArray filterCondition(const QByteArray &alias, int i)
{
    const QByteArray p = QByteArray::number(firstParameter(i));
    const QByteArray p1 = QByteArray::number(firstParameter(i) + 1);
    const QByteArray p2 = QByteArray::number(firstParameter(i) + 2);
    const QByteArray p3 = QByteArray::number(firstParameter(i) + 3);
    return alias + ".collection = $1 AND " + alias + ".field = $" + p + " AND " + alias + ".element = $" + p1
           + " AND " + alias + ".kind = $" + p2 + " AND " + alias + ".value = $" + p3;
}

// The first filter's rows drive; the others and the document are found by their keys.
QByteArray buildJoinedSql(int filterCount)
{
    QByteArray sql = "SELECT f0.id, d.data FROM field_index f0";
    for (int i = 1; i < filterCount; ++i) {
        const QByteArray alias = "f" + QByteArray::number(i);
        sql += " JOIN field_index " + alias + " ON " + filterCondition(alias, i) + " AND " + alias + ".id = f0.id";
    }
    sql += " JOIN documents d ON d.collection = $1 AND d.id = f0.id WHERE " + filterCondition("f0", 0)
           + " ORDER BY f0.id";
    return sql;
}

// Statement texts live as long as the program: the connection prepares them by address.
const char *joinedSql(int filterCount, bool explain)
{
    using Texts = std::array<QByteArray, MaxEqualityFilters * 2>;
    static const Texts texts = [] {
        Texts built;
        for (int n = 1; n <= MaxEqualityFilters; ++n) {
            built[std::size_t(n - 1)] = buildJoinedSql(n);
            built[std::size_t(MaxEqualityFilters + n - 1)] = "EXPLAIN " + buildJoinedSql(n);
        }
        return built;
    }();
    return texts[std::size_t((explain ? MaxEqualityFilters : 0) + filterCount - 1)].constData();
}

PostgresParams queryParams(const QString &collection, const QList<IndexFilter> &filters)
{
    PostgresParams params;
    params.text(collection);
    for (const IndexFilter &filter : filters) {
        params.text(filter.field)
            .boolean(filter.element)
            .int64(qint64(filter.value.kind))
            .bytes(postgresIndexKey(filter.value));
    }
    return params;
}

// Rows of (id, data) of one collection.
QList<Document> documentsOf(const PostgresResult &result, const QString &collection)
{
    DocumentDecoder decoder;
    QList<Document> documents;
    documents.reserve(result.rows());
    for (int row = 0; row < result.rows(); ++row) {
        QString id = result.text(row, 0);
        QString path = collection + QLatin1Char('/') + id;
        documents.append({std::move(id), std::move(path), decoder.decode(result.bytesView(row, 1))});
    }
    return documents;
}

} // namespace

std::optional<Document> PostgresDocumentReader::document(const DocumentKey &key)
{
    const PostgresResult result = m_connection.exec(documentSql, PostgresParams().text(key.collection).text(key.id));
    if (result.rows() == 0)
        return std::nullopt;
    return Document{key.id, key.path(), decodeDocument(result.bytesView(0, 0))};
}

QList<Document> PostgresDocumentReader::collection(const QString &collectionPath)
{
    return documentsOf(m_connection.exec(collectionSql, PostgresParams().text(collectionPath)), collectionPath);
}

QList<Document> PostgresDocumentReader::query(const Query &query)
{
    const QString collection = checkedCollectionPath(query.collection);
    const QList<IndexFilter> filters = indexFiltersOf(query);
    if (filters.isEmpty())
        return this->collection(collection);
    const char *sql = joinedSql(int(filters.size()), false);
    return documentsOf(m_connection.exec(sql, queryParams(collection, filters)), collection);
}

QList<Document> PostgresDocumentReader::page(const DocumentKey &after, int limit)
{
    const PostgresResult result =
        m_connection.exec(pageSql, PostgresParams().text(after.collection).text(after.id).int64(limit));
    DocumentDecoder decoder;
    QList<Document> documents;
    documents.reserve(result.rows());
    for (int row = 0; row < result.rows(); ++row) {
        const DocumentKey key{result.text(row, 0), result.text(row, 1)};
        documents.append({key.id, key.path(), decoder.decode(result.bytesView(row, 2))});
    }
    return documents;
}

QStringList PostgresDocumentReader::plan(const Query &query)
{
    const QString collection = checkedCollectionPath(query.collection);
    const QList<IndexFilter> filters = indexFiltersOf(query);
    return m_connection.transaction([&] {
        m_connection.execScript("SET LOCAL enable_seqscan = off");
        const PostgresResult result = filters.isEmpty()
            ? m_connection.exec("EXPLAIN SELECT id, data FROM documents WHERE collection = $1 ORDER BY id",
                                PostgresParams().text(collection))
            : m_connection.exec(joinedSql(int(filters.size()), true), queryParams(collection, filters));
        QStringList lines;
        for (int row = 0; row < result.rows(); ++row)
            lines.append(result.text(row, 0));
        return lines;
    });
}

} // namespace vantora
