#include "core/backend/sqlite/sqlite_query_runner.h"

#include "core/backend/identifier_order.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_document_reader.h"
#include "core/backend/sqlite/sqlite_statement_guard.h"
#include "core/backend/store_paths.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace vantora {

namespace {

// Counting stops here: past it a filter is unselective anyway, and counting on costs time.
constexpr qint64 EstimateLimit = 2048;

// The In filter's statement binds the collection, the field and the kind, then its
// values, padded to the most it may list; equality filters follow.
constexpr int FirstInValue = 4;
constexpr int InStatementParameters = FirstInValue - 1 + Query::MaxInValues;

// Parameters of the equality filter at position i, starting at `first`: field, element,
// kind, value.
int filterParameter(int first, int i) { return first + 4 * i; }
int joinedParameter(int i) { return filterParameter(2, i); }
int inJoinedParameter(int i) { return filterParameter(InStatementParameters + 1, i); }

QByteArray filterCondition(const QByteArray &alias, int p)
{
    return alias + ".collection = ?1 AND " + alias + ".field = ?" + QByteArray::number(p)
           + " AND " + alias + ".element = ?" + QByteArray::number(p + 1) + " AND " + alias
           + ".kind = ?" + QByteArray::number(p + 2) + " AND " + alias + ".value = ?"
           + QByteArray::number(p + 3);
}

// Filters f<first>... joined to the driving rows f0 by their full key.
QByteArray joinedFilters(int first, int last, int (*parameter)(int))
{
    QByteArray sql;
    for (int i = first; i <= last; ++i) {
        const QByteArray alias = "f" + QByteArray::number(i);
        sql += " CROSS JOIN field_index " + alias + " ON " + filterCondition(alias, parameter(i)) + " AND "
               + alias + ".id = f0.id";
    }
    return sql + " CROSS JOIN documents d ON d.collection = ?1 AND d.id = f0.id";
}

// CROSS JOIN keeps the join order as written: the first filter drives, the others and
// the document are looked up by their full key. The driving filter's rows come in
// identifier order, so no sort is needed.
QByteArray buildJoinedSql(int filterCount)
{
    return "SELECT f0.id, d.data FROM field_index f0" + joinedFilters(1, filterCount - 1, joinedParameter)
           + " WHERE " + filterCondition("f0", joinedParameter(0)) + " ORDER BY f0.id";
}

// The In filter drives: one range of the index per value. Its rows come by value, so the
// few documents found are put in identifier order afterwards.
QByteArray buildInSql(int equalityCount)
{
    QByteArray values;
    for (int p = FirstInValue; p <= InStatementParameters; ++p)
        values += (p > FirstInValue ? ", ?" : "?") + QByteArray::number(p);
    return "SELECT f0.id, d.data FROM field_index f0"
           + joinedFilters(1, equalityCount, [](int i) { return inJoinedParameter(i - 1); })
           + " WHERE f0.collection = ?1 AND f0.field = ?2 AND f0.element = 0 AND f0.kind = ?3 AND f0.value IN ("
           + values + ")";
}

// Statement texts live as long as the program: the connection caches by text address.
const char *joinedSql(int filterCount)
{
    static const std::array<QByteArray, SqliteQueryRunner::MaxEqualityFilters> texts = [] {
        std::array<QByteArray, SqliteQueryRunner::MaxEqualityFilters> built;
        for (int n = 1; n <= SqliteQueryRunner::MaxEqualityFilters; ++n)
            built[std::size_t(n - 1)] = buildJoinedSql(n);
        return built;
    }();
    return texts[std::size_t(filterCount - 1)].constData();
}

const char *inSql(int equalityCount)
{
    static const std::array<QByteArray, SqliteQueryRunner::MaxEqualityFilters> texts = [] {
        std::array<QByteArray, SqliteQueryRunner::MaxEqualityFilters> built;
        for (int n = 0; n < SqliteQueryRunner::MaxEqualityFilters; ++n)
            built[std::size_t(n)] = buildInSql(n);
        return built;
    }();
    return texts[std::size_t(equalityCount)].constData();
}

void bindFilter(SqliteStatement &stmt, int p, const IndexFilter &filter)
{
    stmt.bind(p, filter.field).bind(p + 1, qint64(filter.element));
    bindIndexedValue(stmt, p + 2, p + 3, filter.value);
}

qint64 estimateMatches(SqliteConnection &connection, const QString &collection,
                       const IndexFilter &filter)
{
    SqliteStatement &stmt = connection.prepare(
        "SELECT count(*) FROM (SELECT 1 FROM field_index WHERE collection = ?1 AND field = ?2"
        " AND element = ?3 AND kind = ?4 AND value = ?5 LIMIT ?6)");
    SqliteStatementGuard guard(stmt);
    stmt.bind(1, collection);
    bindFilter(stmt, 2, filter);
    stmt.bind(6, EstimateLimit);
    stmt.step();
    return stmt.integer(0);
}

QList<IndexFilter> mostSelectiveFirst(const QList<IndexFilter> &filters)
{
    QList<qsizetype> order(filters.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&filters](qsizetype a, qsizetype b) {
        return filters[a].estimate < filters[b].estimate;
    });
    QList<IndexFilter> sorted;
    sorted.reserve(filters.size());
    for (const qsizetype i : order)
        sorted.append(filters[i]);
    return sorted;
}

void bindAll(SqliteStatement &stmt, const QString &collection, const QList<IndexFilter> &filters)
{
    stmt.bind(1, collection);
    for (int i = 0; i < filters.size(); ++i)
        bindFilter(stmt, joinedParameter(i), filters[i]);
}

// Values of one kind; the list is padded with its first value, which changes nothing.
void bindIn(SqliteStatement &stmt, const QString &collection, const QString &field, const QList<IndexedValue> &values,
            const QList<IndexFilter> &filters)
{
    stmt.bind(1, collection).bind(2, field).bind(3, qint64(values.first().kind));
    for (int i = 0; i < Query::MaxInValues; ++i)
        std::visit([&](const auto &key) { stmt.bind(FirstInValue + i, key); }, values.value(i, values.first()).key);
    for (int i = 0; i < filters.size(); ++i)
        bindFilter(stmt, inJoinedParameter(i), filters[i]);
}

} // namespace

template<class Row>
QList<Row> SqliteQueryRunner::run(const Query &query)
{
    const QString collection = checkedCollectionPath(query.collection);
    QList<IndexFilter> filters = indexFiltersOf(query);
    if (const std::optional<InFilter> in = inFilterOf(query))
        return runIn<Row>(collection, *in, filters);
    if (filters.isEmpty())
        return SqliteDocumentReader(m_connection).collection<Row>(collection);
    if (filters.size() > 1) {
        for (IndexFilter &filter : filters) {
            filter.estimate = estimateMatches(m_connection, collection, filter);
            if (filter.estimate == 0)
                return {};
        }
        filters = mostSelectiveFirst(filters);
    }
    SqliteStatement &stmt = m_connection.prepare(joinedSql(int(filters.size())));
    bindAll(stmt, collection, filters);
    return SqliteDocumentReader::readRows<Row>(stmt, collection);
}

template<class Row>
QList<Row> SqliteQueryRunner::runIn(const QString &collection, const InFilter &in, const QList<IndexFilter> &filters)
{
    QList<Row> documents;
    for (const QList<IndexedValue> &values : in.valuesByKind) {
        SqliteStatement &stmt = m_connection.prepare(inSql(int(filters.size())));
        bindIn(stmt, collection, in.field, values, filters);
        documents += SqliteDocumentReader::readRows<Row>(stmt, collection);
    }
    std::sort(documents.begin(), documents.end(), [](const Row &a, const Row &b) { return identifierLess(a.id, b.id); });
    return documents;
}

template QList<Document> SqliteQueryRunner::run<Document>(const Query &);
template QList<StoredDocument> SqliteQueryRunner::run<StoredDocument>(const Query &);

QStringList SqliteQueryRunner::plan(const Query &query)
{
    const QString collection = checkedCollectionPath(query.collection);
    const QList<IndexFilter> filters = indexFiltersOf(query);
    const std::optional<InFilter> in = inFilterOf(query);
    const char *answering = in ? inSql(int(filters.size()))
                               : filters.isEmpty() ? SqliteDocumentReader::CollectionSql
                                                   : joinedSql(int(filters.size()));
    const QByteArray sql = QByteArray("EXPLAIN QUERY PLAN ") + answering;
    SqliteStatement stmt(m_connection, sql.constData());
    if (in)
        bindIn(stmt, collection, in->field, in->valuesByKind.first(), filters);
    else
        bindAll(stmt, collection, filters);
    QStringList lines;
    while (stmt.step())
        lines.append(stmt.text(3));
    return lines;
}

} // namespace vantora
