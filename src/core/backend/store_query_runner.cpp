/*
 * Answers collection queries by joining field_index rows to their documents in one statement. run
 * hands unfiltered queries to StoreDocumentReader; otherwise it puts the filters in order of
 * estimated matches and binds them to an SQL text that depends only on their number.
 * firstParameter ties the text to the binding, so filterCondition and bindFilter have to change
 * together. plan explains the same texts but makes no estimates, so it shows the filters in the
 * query's own order.
 */
#include "core/backend/store_query_runner.h"

#include "core/backend/sqlite_connection.h"
#include "core/backend/store_document_reader.h"
#include "core/backend/store_indexed_value.h"
#include "core/backend/store_paths.h"
#include "core/backend/store_query_filters.h"
#include "core/backend/store_statement_guard.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace vantora {

namespace {

// Counting stops here: past it a filter is unselective anyway, and counting on costs time.
constexpr qint64 EstimateLimit = 2048;

// Parameters of the filter at position i: field, element, kind, value.
int firstParameter(int i) { return 2 + 4 * i; }

// Parameter 1, the collection, is shared by all filters. The filter at position 1 starts at 2 + 4
// * 1 = 6 and so takes ?6 for the field, ?7 for element, ?8 for the kind and ?9 for the value.
QByteArray filterCondition(const QByteArray &alias, int i)
{
    const int p = firstParameter(i);
    return alias + ".collection = ?1 AND " + alias + ".field = ?" + QByteArray::number(p)
           + " AND " + alias + ".element = ?" + QByteArray::number(p + 1) + " AND " + alias
           + ".kind = ?" + QByteArray::number(p + 2) + " AND " + alias + ".value = ?"
           + QByteArray::number(p + 3);
}

// CROSS JOIN keeps the join order as written: the first filter drives, the others and
// the document are looked up by their full key. The driving filter's rows come in
// identifier order, so no sort is needed.
QByteArray buildJoinedSql(int filterCount)
{
    QByteArray sql = "SELECT f0.id, d.data FROM field_index f0";
    // With a single filter the loop adds nothing, and f0 joins straight to the documents.
    for (int i = 1; i < filterCount; ++i) {
        const QByteArray alias = "f" + QByteArray::number(i);
        sql += " CROSS JOIN field_index " + alias + " ON " + filterCondition(alias, i) + " AND "
               + alias + ".id = f0.id";
    }
    sql += " CROSS JOIN documents d ON d.collection = ?1 AND d.id = f0.id WHERE "
           + filterCondition("f0", 0) + " ORDER BY f0.id";
    return sql;
}

// Statement texts live as long as the program: the connection caches by text address.
const char *joinedSql(int filterCount)
{
    static const std::array<QByteArray, StoreQueryRunner::MaxEqualityFilters> texts = [] {
        std::array<QByteArray, StoreQueryRunner::MaxEqualityFilters> built;
        for (int n = 1; n <= StoreQueryRunner::MaxEqualityFilters; ++n)
            built[std::size_t(n - 1)] = buildJoinedSql(n);
        return built;
    }();
    // The text for n filters sits at n - 1, so the count must be from 1 to MaxEqualityFilters.
    // Callers deal with an empty filter list before coming here.
    return texts[std::size_t(filterCount - 1)].constData();
}

void bindFilter(SqliteStatement &stmt, int i, const IndexFilter &filter)
{
    const int p = firstParameter(i);
    stmt.bind(p, filter.field).bind(p + 1, qint64(filter.element));
    bindIndexedValue(stmt, p + 2, p + 3, filter.value);
}

qint64 estimateMatches(SqliteConnection &connection, const QString &collection,
                       const IndexFilter &filter)
{
    // The LIMIT sits inside the subquery so that it bounds the rows visited: 5000 matches are
    // reported as 2048.
    SqliteStatement &stmt = connection.prepare(
        "SELECT count(*) FROM (SELECT 1 FROM field_index WHERE collection = ?1 AND field = ?2"
        " AND element = ?3 AND kind = ?4 AND value = ?5 LIMIT ?6)");
    StoreStatementGuard guard(stmt);
    stmt.bind(1, collection);
    // Position 0 fills parameters 2 to 5, which is why this SQL numbers the limit 6.
    bindFilter(stmt, 0, filter);
    stmt.bind(6, EstimateLimit);
    // An aggregate without GROUP BY always yields a row, so the result of the step needs no check.
    stmt.step();
    return stmt.integer(0);
}

QList<IndexFilter> mostSelectiveFirst(const QList<IndexFilter> &filters)
{
    QList<qsizetype> order(filters.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts positions rather than filters, and stably, so that ties keep the query's order:
    // estimates 2048, 3, 2048 give the order 1, 0, 2.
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
        bindFilter(stmt, i, filters[i]);
}

} // namespace

QList<Document> StoreQueryRunner::run(const Query &query)
{
    const QString collection = checkedCollectionPath(query.collection);
    QList<IndexFilter> filters = indexFiltersOf(query);
    if (filters.isEmpty())
        return StoreDocumentReader(m_connection).collection(collection);
    // A single filter has nothing to be ordered against, so the cost of counting is spared.
    if (filters.size() > 1) {
        for (IndexFilter &filter : filters) {
            filter.estimate = estimateMatches(m_connection, collection, filter);
            // All filters must hold at once, so one without matches settles the result and the
            // join is never run.
            if (filter.estimate == 0)
                return {};
        }
        filters = mostSelectiveFirst(filters);
    }
    SqliteStatement &stmt = m_connection.prepare(joinedSql(int(filters.size())));
    bindAll(stmt, collection, filters);
    return StoreDocumentReader::readRows(stmt, collection);
}

QStringList StoreQueryRunner::plan(const Query &query)
{
    const QString collection = checkedCollectionPath(query.collection);
    const QList<IndexFilter> filters = indexFiltersOf(query);
    const QByteArray sql = "EXPLAIN QUERY PLAN "
                           + QByteArray(filters.isEmpty() ? StoreDocumentReader::CollectionSql
                                                          : joinedSql(int(filters.size())));
    // A statement of its own, not one from prepare: the connection caches by text address, and
    // this text is gone when the function returns.
    SqliteStatement stmt(m_connection, sql.constData());
    bindAll(stmt, collection, filters);
    QStringList lines;
    while (stmt.step())
        lines.append(stmt.text(3));
    return lines;
}

} // namespace vantora
