#include "core/backend/sqlite/sqlite_count_reader.h"

#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_statement_guard.h"
#include "core/backend/store_paths.h"
#include "core/backend/store_query_filters.h"
#include "core/backend/store_value_counts.h"

#include <array>

namespace vantora {

namespace {

// Parameters: the collection, the counted field, the In filter's field, kind and values
// (padded to the most it may list), then each equality filter's field, element, kind and
// value. A statement leaves out what its shape does not use.
constexpr int GroupFieldParameter = 2;
constexpr int InFieldParameter = 3;
constexpr int InKindParameter = 4;
constexpr int FirstInValue = 5;
constexpr int FirstFilterParameter = FirstInValue + Query::MaxInValues;

int filterParameter(int i) { return FirstFilterParameter + 4 * i; }

QByteArray number(int n) { return QByteArray::number(n); }

QByteArray filterCondition(const QByteArray &alias, int i)
{
    const int p = filterParameter(i);
    return alias + ".collection = ?1 AND " + alias + ".field = ?" + number(p) + " AND " + alias + ".element = ?"
           + number(p + 1) + " AND " + alias + ".kind = ?" + number(p + 2) + " AND " + alias + ".value = ?"
           + number(p + 3);
}

QByteArray inCondition(const QByteArray &alias)
{
    QByteArray values;
    for (int i = 0; i < Query::MaxInValues; ++i)
        values += (i ? ", ?" : "?") + number(FirstInValue + i);
    return alias + ".collection = ?1 AND " + alias + ".field = ?" + number(InFieldParameter) + " AND " + alias
           + ".element = 0 AND " + alias + ".kind = ?" + number(InKindParameter) + " AND " + alias + ".value IN ("
           + values + ")";
}

// Every filter as a lookup of the driving row's document by the filter's full key; CROSS
// JOIN keeps that order. Each document has at most one row per filter, so nothing is
// counted twice.
QByteArray filterJoins(const QByteArray &driver, int equalityCount, bool withIn, int firstEquality)
{
    QByteArray sql;
    if (withIn)
        sql += " CROSS JOIN field_index fin ON " + inCondition("fin") + " AND fin.id = " + driver + ".id";
    for (int i = firstEquality; i < equalityCount; ++i) {
        const QByteArray alias = "f" + number(i);
        sql += " CROSS JOIN field_index " + alias + " ON " + filterCondition(alias, i) + " AND " + alias
               + ".id = " + driver + ".id";
    }
    return sql;
}

// Grouped: the counted field's rows drive, in (kind, value) order, so that grouping
// needs no sort.
QByteArray buildGroupedSql(int equalityCount, bool withIn)
{
    return "SELECT g.kind, g.value, typeof(g.value), count(*) FROM field_index g"
           + filterJoins("g", equalityCount, withIn, 0) + " WHERE g.collection = ?1 AND g.field = ?"
           + number(GroupFieldParameter) + " AND g.element = 0 GROUP BY g.kind, g.value";
}

// Ungrouped: the In filter's rows drive when there is one, else the first filter's.
QByteArray buildCountSql(int equalityCount, bool withIn)
{
    if (equalityCount == 0 && !withIn)
        return "SELECT count(*) FROM documents WHERE collection = ?1";
    if (withIn)
        return "SELECT count(*) FROM field_index fd" + filterJoins("fd", equalityCount, false, 0) + " WHERE "
               + inCondition("fd");
    return "SELECT count(*) FROM field_index f0" + filterJoins("f0", equalityCount, false, 1) + " WHERE "
           + filterCondition("f0", 0);
}

// Statement texts live as long as the program: the connection caches by text address.
constexpr int Shapes = MaxEqualityFilters + 1;
using Texts = std::array<QByteArray, 2 * 2 * Shapes>;

const char *countSql(bool grouped, int equalityCount, bool withIn)
{
    static const Texts texts = [] {
        Texts built;
        for (int g = 0; g < 2; ++g)
            for (int in = 0; in < 2; ++in)
                for (int n = 0; n < Shapes; ++n)
                    built[std::size_t((g * 2 + in) * Shapes + n)] =
                        g ? buildGroupedSql(n, in == 1) : buildCountSql(n, in == 1);
        return built;
    }();
    return texts[std::size_t(((grouped ? 1 : 0) * 2 + (withIn ? 1 : 0)) * Shapes + equalityCount)].constData();
}

void bindFilters(SqliteStatement &stmt, const QString &collection, const QList<IndexFilter> &filters)
{
    stmt.bind(1, collection);
    for (int i = 0; i < filters.size(); ++i) {
        const int p = filterParameter(i);
        stmt.bind(p, filters[i].field).bind(p + 1, qint64(filters[i].element));
        bindIndexedValue(stmt, p + 2, p + 3, filters[i].value);
    }
}

// Values of one kind; the list is padded with its first value, which changes nothing.
void bindIn(SqliteStatement &stmt, const QString &field, const QList<IndexedValue> &values)
{
    stmt.bind(InFieldParameter, field).bind(InKindParameter, qint64(values.first().kind));
    for (int i = 0; i < Query::MaxInValues; ++i)
        std::visit([&](const auto &key) { stmt.bind(FirstInValue + i, key); }, values.value(i, values.first()).key);
}

IndexedValue indexedOfRow(const SqliteStatement &stmt)
{
    const auto kind = IndexKind(stmt.integer(0));
    const QString type = stmt.text(2);
    if (type == QLatin1String("integer"))
        return {kind, stmt.integer(1)};
    if (type == QLatin1String("real"))
        return {kind, stmt.real(1)};
    return {kind, stmt.text(1)};
}

struct Shape
{
    QString collection;
    QList<IndexFilter> filters;
    std::optional<InFilter> in;
};

Shape shapeOf(const Query &where)
{
    return {checkedCollectionPath(where.collection), indexFiltersOf(where), inFilterOf(where)};
}

// One statement per kind of the In filter's values (a document's value has one kind, so
// the statements count apart), or one without it.
template<class Each>
void forEachStatement(SqliteConnection &connection, const Shape &shape, bool grouped, const QString &groupField,
                      Each each)
{
    const int equalityCount = int(shape.filters.size());
    const QList<QList<IndexedValue>> kinds = shape.in ? shape.in->valuesByKind : QList<QList<IndexedValue>>{{}};
    for (const QList<IndexedValue> &values : kinds) {
        SqliteStatement &stmt = connection.prepare(countSql(grouped, equalityCount, shape.in.has_value()));
        SqliteStatementGuard guard(stmt);
        bindFilters(stmt, shape.collection, shape.filters);
        if (grouped)
            stmt.bind(GroupFieldParameter, groupField);
        if (shape.in)
            bindIn(stmt, shape.in->field, values);
        each(stmt);
    }
}

} // namespace

qint64 SqliteCountReader::count(const Query &where)
{
    qint64 total = 0;
    forEachStatement(m_connection, shapeOf(where), false, QString(), [&total](SqliteStatement &stmt) {
        if (stmt.step())
            total += stmt.integer(0);
    });
    return total;
}

QList<ValueCount> SqliteCountReader::countBy(const Query &where, const QString &groupField)
{
    checkCountField(where, groupField);
    QList<ValueCount> counts;
    forEachStatement(m_connection, shapeOf(where), true, groupField, [&counts](SqliteStatement &stmt) {
        while (stmt.step())
            counts.append({valueOfIndexed(indexedOfRow(stmt)), stmt.integer(3)});
    });
    // Statements of several kinds each hold other values: only the order is left to do.
    sortValueCounts(counts);
    return counts;
}

QStringList SqliteCountReader::countByPlan(const Query &where, const QString &groupField)
{
    checkCountField(where, groupField);
    const Shape shape = shapeOf(where);
    const QByteArray sql =
        QByteArray("EXPLAIN QUERY PLAN ") + countSql(true, int(shape.filters.size()), shape.in.has_value());
    SqliteStatement stmt(m_connection, sql.constData());
    bindFilters(stmt, shape.collection, shape.filters);
    stmt.bind(GroupFieldParameter, groupField);
    if (shape.in)
        bindIn(stmt, shape.in->field, shape.in->valuesByKind.first());
    QStringList lines;
    while (stmt.step())
        lines.append(stmt.text(3));
    return lines;
}

} // namespace vantora
