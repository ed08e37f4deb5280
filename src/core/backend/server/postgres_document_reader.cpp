#include "core/backend/server/postgres_document_reader.h"

#include "core/backend/document_row_builder.h"
#include "core/backend/server/postgres_connection.h"
#include "core/backend/server/postgres_index_key.h"
#include "core/backend/store_query_filters.h"

#include <array>

namespace vantora {

namespace {

// These named arrays keep one address for the whole run, which the connection needs as the key of
// its prepared statements.
constexpr const char documentSql[] = "SELECT data FROM documents WHERE collection = $1 AND id = $2";
constexpr const char collectionSql[] = "SELECT id, data FROM documents WHERE collection = $1 ORDER BY id";
// An id that the collection lacks gives no row, and an id listed twice still gives one row, so the
// result can be shorter than the list.
constexpr const char byIdsSql[] =
    "SELECT id, data FROM documents WHERE collection = $1 AND id = ANY($2) ORDER BY id";
// Continues from the last id seen instead of using an offset, so rows inserted or deleted before
// that point do not shift the next page.
constexpr const char collectionPageSql[] =
    "SELECT id, data FROM documents WHERE collection = $1 AND id > $2 ORDER BY id LIMIT $3";
// The row comparison goes by collection first and by id only within the same one: after (a, 9)
// come the ids of a beyond 9, then all of b. Comparing the two columns separately would skip
// documents.
constexpr const char pageSql[] =
    "SELECT collection, id, data FROM documents WHERE (collection, id) > ($1, $2)"
    " ORDER BY collection, id LIMIT $3";

// Parameters of the equality filter at position i, starting at `first`: field, element,
// kind, value. Without an In filter they start at $2; with one, after its field, kinds
// and values.
int filterParameter(int first, int i) { return first + 4 * i; }
// $1 is the collection in every filtered statement. An In filter takes $2 to $4 (field, kinds,
// keys), which moves the equality filters on to $5.
constexpr int FirstParameter = 2;
constexpr int FirstParameterAfterIn = 5;

// Uses four consecutive parameters from first, in the order queryParams adds them. The prefix is
// "f." in the join, where documents also has a collection column, and empty in a subselect that
// reads field_index alone.
QByteArray filterCondition(const QByteArray &prefix, int first)
{
    const QByteArray p = QByteArray::number(first);
    const QByteArray p1 = QByteArray::number(first + 1);
    const QByteArray p2 = QByteArray::number(first + 2);
    const QByteArray p3 = QByteArray::number(first + 3);
    return prefix + "collection = $1 AND " + prefix + "field = $" + p + " AND " + prefix + "element = $" + p1
           + " AND " + prefix + "kind = $" + p2 + " AND " + prefix + "value = $" + p3;
}

// The In filter: its field, then its values as two arrays of the same length, kinds and
// index keys.
QByteArray inCondition(const QByteArray &prefix)
{
    // unnest walks both arrays in step, so the nth kind is paired with the nth key and a row must
    // match such a pair as a whole. Because this is a membership test, a value listed twice does
    // not return its document twice.
    return prefix + "collection = $1 AND " + prefix + "field = $2 AND " + prefix + "element = false AND ("
           + prefix + "kind, " + prefix + "value) IN (SELECT k, v FROM unnest($3::smallint[], $4::bytea[]) AS u(k, v))";
}

// One filter: its index rows lead to the documents. Several equality filters: the
// identifiers each matches are intersected first, each filter a range of the index, so
// that only the documents found are read; the server's estimates for joined index rows
// are too rough to choose a join order on. With an In filter, as on the embedded store,
// the In filter drives (one range per value, a few identifiers as a rule), and each
// equality filter is looked up for each row by its full key: a subquery in the condition
// is not turned into a join, so a large equality range is never read whole.
QByteArray buildFilteredSql(int equalityCount, bool withIn)
{
    const int first = withIn ? FirstParameterAfterIn : FirstParameter;
    if (equalityCount + (withIn ? 1 : 0) == 1)
        return "SELECT f.id, d.data FROM field_index f JOIN documents d ON d.collection = $1 AND d.id = f.id WHERE "
               + (withIn ? inCondition("f.") : filterCondition("f.", first)) + " ORDER BY f.id";
    if (withIn) {
        QByteArray sql = "SELECT f.id, d.data FROM field_index f JOIN documents d ON d.collection = $1 AND d.id = f.id"
                         " WHERE " + inCondition("f.");
        for (int i = 0; i < equalityCount; ++i)
            sql += " AND (SELECT true FROM field_index g WHERE " + filterCondition("g.", filterParameter(first, i))
                   + " AND g.id = f.id LIMIT 1)";
        return sql + " ORDER BY f.id";
    }
    QByteArray sql = "SELECT d.id, d.data FROM documents d WHERE d.collection = $1 AND d.id IN (";
    for (int i = 0; i < equalityCount; ++i)
        sql += (i ? " INTERSECT " : "") + QByteArray("SELECT id FROM field_index WHERE ")
               + filterCondition("", filterParameter(first, i));
    return sql + ") ORDER BY d.id";
}

// Statement texts live as long as the program: the connection prepares them by address.
// One per number of equality filters (0 to 4), with or without an In filter, plain or
// explained.
const char *filteredSql(int equalityCount, bool withIn, bool explain)
{
    // The table has four groups of Shapes texts: plain, plain with In, explained, explained with
    // In. equalityCount must stay between 0 and MaxEqualityFilters, since a larger count would
    // reach into the next group.
    constexpr int Shapes = MaxEqualityFilters + 1;
    using Texts = std::array<QByteArray, Shapes * 4>;
    // Built once, on the first call, and constant afterwards, so the pointers handed out stay
    // valid and keep identifying the same statement.
    static const Texts texts = [] {
        Texts built;
        for (int n = 0; n < Shapes; ++n) {
            for (int in = 0; in < 2; ++in) {
                // Without any filter there is no index condition to build. These slots stay empty,
                // and callers must choose the whole-collection statement instead, as query() and
                // plan() do.
                if (n + in == 0)
                    continue;
                const QByteArray sql = buildFilteredSql(n, in == 1);
                built[std::size_t(in * Shapes + n)] = sql;
                built[std::size_t(2 * Shapes + in * Shapes + n)] = "EXPLAIN " + sql;
            }
        }
        return built;
    }();
    // With five shapes, two equality filters and an In filter are at 5 + 2 = 7, and their
    // explained form is at 10 + 5 + 2 = 17.
    return texts[std::size_t((explain ? 2 * Shapes : 0) + (withIn ? Shapes : 0) + equalityCount)].constData();
}

// The order of the calls is the parameter numbering: collection, then the In filter's three
// parameters, then four for each equality filter. A change here needs the same change in
// filterCondition, inCondition and the two FirstParameter constants.
PostgresParams queryParams(const QString &collection, const std::optional<InFilter> &in,
                           const QList<IndexFilter> &filters)
{
    PostgresParams params;
    params.text(collection);
    if (in) {
        QList<qint16> kinds;
        QList<QByteArray> keys;
        // Flattens the groups into two parallel lists: two values of one kind and one of another
        // give three kinds and three keys. Both lists must grow together, or unnest would pair the
        // wrong entries.
        for (const QList<IndexedValue> &values : in->valuesByKind) {
            for (const IndexedValue &value : values) {
                kinds.append(qint16(value.kind));
                keys.append(postgresIndexKey(value));
            }
        }
        params.text(in->field).int16Array(kinds).bytesArray(keys);
    }
    for (const IndexFilter &filter : filters) {
        params.text(filter.field)
            .boolean(filter.element)
            .int64(qint64(filter.value.kind))
            .bytes(postgresIndexKey(filter.value));
    }
    return params;
}

// Rows of (id, data) of one collection.
template<class Row = Document>
QList<Row> documentsOf(const PostgresResult &result, const QString &collection)
{
    DocumentRowBuilder<Row> builder;
    QList<Row> documents;
    documents.reserve(result.rows());
    for (int row = 0; row < result.rows(); ++row) {
        documents.append(builder.make(result.text(row, 0), collection, result.bytesView(row, 1)));
    }
    return documents;
}

} // namespace

template<class Row>
std::optional<Row> PostgresDocumentReader::document(const DocumentKey &key)
{
    const PostgresResult result = m_connection.exec(documentSql, PostgresParams().text(key.collection).text(key.id));
    // A missing document is an ordinary result, not an error.
    if (result.rows() == 0)
        return std::nullopt;
    // The statement selects only data, so it is column 0 here, and the id and collection are taken
    // from the key.
    return DocumentRowBuilder<Row>().make(key.id, key.collection, result.bytesView(0, 0));
}

template<class Row>
QList<Row> PostgresDocumentReader::collection(const QString &collectionPath)
{
    return documentsOf<Row>(m_connection.exec(collectionSql, PostgresParams().text(collectionPath)), collectionPath);
}

template<class Row>
QList<Row> PostgresDocumentReader::query(const Query &query)
{
    // This local hides the method of the same name, hence this->collection below.
    const QString collection = checkedCollectionPath(query.collection);
    const QList<IndexFilter> filters = indexFiltersOf(query);
    const std::optional<InFilter> in = inFilterOf(query);
    if (filters.isEmpty() && !in)
        return this->collection<Row>(collection);
    const char *sql = filteredSql(int(filters.size()), in.has_value(), false);
    return documentsOf<Row>(m_connection.exec(sql, queryParams(collection, in, filters)), collection);
}

QList<Document> PostgresDocumentReader::page(const DocumentKey &after, int limit)
{
    const PostgresResult result =
        m_connection.exec(pageSql, PostgresParams().text(after.collection).text(after.id).int64(limit));
    DocumentRowBuilder<Document> builder;
    QList<Document> documents;
    documents.reserve(result.rows());
    for (int row = 0; row < result.rows(); ++row) {
        const DocumentKey key{result.text(row, 0), result.text(row, 1)};
        documents.append(builder.make(key.id, key.collection, result.bytesView(row, 2)));
    }
    return documents;
}

template<class Row>
QList<Row> PostgresDocumentReader::byIds(const QString &collectionPath, const QStringList &ids)
{
    const QString collection = checkedCollectionPath(collectionPath);
    // The path is checked before this return, so that check does not depend on whether ids were
    // given.
    if (ids.isEmpty())
        return {};
    return documentsOf<Row>(m_connection.exec(byIdsSql, PostgresParams().text(collection).textArray(ids)), collection);
}

template<class Row>
QList<Row> PostgresDocumentReader::collectionPage(const QString &collectionPath, const QString &afterId, int limit)
{
    const QString collection = checkedCollectionPath(collectionPath);
    // PostgreSQL rejects a negative LIMIT, and zero could return nothing, so neither is sent.
    if (limit <= 0)
        return {};
    return documentsOf<Row>(
        m_connection.exec(collectionPageSql, PostgresParams().text(collection).text(afterId).int64(limit)), collection);
}

QStringList PostgresDocumentReader::plan(const Query &query)
{
    const QString collection = checkedCollectionPath(query.collection);
    const QList<IndexFilter> filters = indexFiltersOf(query);
    const std::optional<InFilter> in = inFilterOf(query);
    // SET LOCAL lasts only until the transaction ends, so later statements on this connection plan
    // as usual. The work can run again after a conflict or a lost connection, so it sets the
    // option anew and collects its lines in a local list.
    return m_connection.transaction([&] {
        m_connection.execScript("SET LOCAL enable_seqscan = off");
        const PostgresResult result = filters.isEmpty() && !in
            ? m_connection.exec("EXPLAIN SELECT id, data FROM documents WHERE collection = $1 ORDER BY id",
                                PostgresParams().text(collection))
            : m_connection.exec(filteredSql(int(filters.size()), in.has_value(), true),
                                queryParams(collection, in, filters));
        QStringList lines;
        for (int row = 0; row < result.rows(); ++row)
            lines.append(result.text(row, 0));
        return lines;
    });
}

// The template bodies are in this source file, so other files can link only to the row types
// instantiated here. Another row type needs its own lines.
template std::optional<Document> PostgresDocumentReader::document<Document>(const DocumentKey &);
template std::optional<StoredDocument> PostgresDocumentReader::document<StoredDocument>(const DocumentKey &);
template QList<Document> PostgresDocumentReader::collection<Document>(const QString &);
template QList<StoredDocument> PostgresDocumentReader::collection<StoredDocument>(const QString &);
template QList<Document> PostgresDocumentReader::query<Document>(const Query &);
template QList<StoredDocument> PostgresDocumentReader::query<StoredDocument>(const Query &);
template QList<Document> PostgresDocumentReader::byIds<Document>(const QString &, const QStringList &);
template QList<StoredDocument> PostgresDocumentReader::byIds<StoredDocument>(const QString &, const QStringList &);
template QList<Document> PostgresDocumentReader::collectionPage<Document>(const QString &, const QString &, int);
template QList<StoredDocument> PostgresDocumentReader::collectionPage<StoredDocument>(const QString &, const QString &,
                                                                                      int);

} // namespace vantora
