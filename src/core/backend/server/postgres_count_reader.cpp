/*
 * Answers how many documents match a query, in total or per value of one field, with statements
 * that let the server do the counting. A query is first reduced to a Shape, whose number of
 * equality filters and In filter choose one of a fixed set of statement texts, and whose values
 * become the parameters. The texts and paramsOf() number the parameters independently, so a change
 * of order in one must be made in the other. Grouped results come back as index keys, are decoded
 * into values and then sorted here.
 */
#include "core/backend/server/postgres_count_reader.h"

#include "core/backend/server/postgres_connection.h"
#include "core/backend/server/postgres_index_key.h"
#include "core/backend/store_paths.h"
#include "core/backend/store_query_filters.h"
#include "core/backend/store_value_counts.h"

#include <QtEndian>

#include <array>
#include <cstring>

namespace vantora {

namespace {

// Parameters: the collection; the In filter's field, kinds and keys when there is one;
// each equality filter's field, element, kind and key; last the counted field.
constexpr int FirstParameter = 2;
// With an In filter, $2 is its field, $3 its kinds and $4 its keys, which leaves $5 as the first
// free number.
constexpr int FirstParameterAfterIn = 5;

QByteArray number(int n) { return QByteArray::number(n); }

int firstFilterParameter(bool withIn) { return withIn ? FirstParameterAfterIn : FirstParameter; }
// Each equality filter takes four numbers: two of them after an In filter fill $5 to $12, so the
// counted field is $13. With one filter and no In filter it is $6.
int groupFieldParameter(int equalityCount, bool withIn) { return firstFilterParameter(withIn) + 4 * equalityCount; }

QByteArray filterCondition(int first)
{
    return "collection = $1 AND field = $" + number(first) + " AND element = $" + number(first + 1) + " AND kind = $"
           + number(first + 2) + " AND value = $" + number(first + 3);
}

// Arrays let one prepared text serve any number of values. Kind and key are compared as a pair
// because different kinds can share the same bytes, such as the integer 1 and the truth value
// true.
QByteArray inCondition()
{
    return "collection = $1 AND field = $2 AND element = false AND (kind, value) IN"
           " (SELECT k, v FROM unnest($3::smallint[], $4::bytea[]) AS u(k, v))";
}

// The identifiers every filter matches, each filter a range of the index.
QByteArray matchingIds(int equalityCount, bool withIn)
{
    // Stays empty when there is no filter at all, so callers must handle that case themselves.
    // After an In filter even the first equality filter needs INTERSECT before it.
    QByteArray sql;
    if (withIn)
        sql += "SELECT id FROM field_index WHERE " + inCondition();
    for (int i = 0; i < equalityCount; ++i)
        sql += (i || withIn ? " INTERSECT " : "") + QByteArray("SELECT id FROM field_index WHERE ")
               + filterCondition(firstFilterParameter(withIn) + 4 * i);
    return sql;
}

// Grouping by kind as well as key keeps equal bytes of different kinds apart. A document without
// an index row for the counted field appears in no group.
QByteArray buildGroupedSql(int equalityCount, bool withIn)
{
    QByteArray sql = "SELECT g.kind, g.value, count(*) FROM field_index g WHERE g.collection = $1 AND g.field = $"
                     + number(groupFieldParameter(equalityCount, withIn)) + " AND g.element = false";
    if (equalityCount > 0 || withIn)
        sql += " AND g.id IN (" + matchingIds(equalityCount, withIn) + ")";
    return sql + " GROUP BY g.kind, g.value";
}

QByteArray buildCountSql(int equalityCount, bool withIn)
{
    // Without filters there is no index range to count, so the documents themselves are counted.
    if (equalityCount == 0 && !withIn)
        return "SELECT count(*) FROM documents WHERE collection = $1";
    return "SELECT count(*) FROM (" + matchingIds(equalityCount, withIn) + ") AS matched";
}

// Statement texts live as long as the program: the connection prepares them by address.
// Grouped or not, with or without an In filter, 0 to 4 equality filters, plain or explained.
constexpr int Shapes = MaxEqualityFilters + 1;
using Texts = std::array<QByteArray, 2 * 2 * 2 * Shapes>;

// The texts are built once, on the first call, and not changed afterwards, so each keeps the
// address under which the connection caches it. equalityCount must not exceed MaxEqualityFilters,
// or the index would reach another shape's text or leave the array.
const char *countSql(bool grouped, int equalityCount, bool withIn, bool explain = false)
{
    static const Texts texts = [] {
        Texts built;
        for (int e = 0; e < 2; ++e)
            for (int g = 0; g < 2; ++g)
                for (int in = 0; in < 2; ++in)
                    for (int n = 0; n < Shapes; ++n) {
                        const QByteArray sql = g ? buildGroupedSql(n, in == 1) : buildCountSql(n, in == 1);
                        built[std::size_t(((e * 2 + g) * 2 + in) * Shapes + n)] = e ? "EXPLAIN " + sql : sql;
                    }
        return built;
    }();
    // Must mirror the formula used for building. With five shapes, a plain grouped statement with
    // an In filter and two equality filters is ((0 * 2 + 1) * 2 + 1) * 5 + 2 = 17; its explained
    // form is 20 further on, at 37.
    const int index = (((explain ? 1 : 0) * 2 + (grouped ? 1 : 0)) * 2 + (withIn ? 1 : 0)) * Shapes + equalityCount;
    return texts[std::size_t(index)].constData();
}

// Text and parameters are both derived from the same Shape, so their filter counts agree.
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

PostgresParams paramsOf(const Shape &shape)
{
    PostgresParams params;
    params.text(shape.collection);
    if (shape.in) {
        QList<qint16> kinds;
        QList<QByteArray> keys;
        // Flattens the lists per kind into two parallel arrays: position i in both describes one
        // value, as unnest() pairs them.
        for (const QList<IndexedValue> &values : shape.in->valuesByKind) {
            for (const IndexedValue &value : values) {
                kinds.append(qint16(value.kind));
                keys.append(postgresIndexKey(value));
            }
        }
        params.text(shape.in->field).int16Array(kinds).bytesArray(keys);
    }
    // Field, element, kind and key, in the order in which filterCondition() numbers them.
    for (const IndexFilter &filter : shape.filters) {
        params.text(filter.field)
            .boolean(filter.element)
            .int64(qint64(filter.value.kind))
            .bytes(postgresIndexKey(filter.value));
    }
    return params;
}

// The inverse of postgresIndexKey(): 8 big-endian bytes for integers, truth values,
// timestamps and doubles (a double's NaN is kept as its name), UTF-8 for texts and
// references.
IndexedValue indexedOfKey(IndexKind kind, const QByteArray &key)
{
    // Reads 8 bytes without checking, so callers test the key's size first.
    const auto bits = [&key] { return qFromBigEndian<quint64>(key.constData()); };
    switch (kind) {
    case IndexKind::Null:
    case IndexKind::Boolean:
    case IndexKind::Integer:
    case IndexKind::Timestamp: return {kind, key.size() == 8 ? qint64(bits()) : qint64(0)};
    case IndexKind::Double: {
        if (key.size() != 8)
            return {kind, QString::fromUtf8(key)};
        const quint64 raw = bits();
        double value = 0;
        // Copies the bit pattern instead of converting the number: 0x3FF0000000000000 becomes 1.0.
        std::memcpy(&value, &raw, sizeof value);
        return {kind, value};
    }
    case IndexKind::Text:
    case IndexKind::Reference: break;
    }
    // Also reached by a kind number that the enumeration does not list.
    return {kind, QString::fromUtf8(key)};
}

} // namespace

qint64 PostgresCountReader::count(const Query &where)
{
    const Shape shape = shapeOf(where);
    // read() may run this twice after a broken connection, so it must only read. The shape is
    // worked out once, outside.
    return m_connection.read([&] {
        const PostgresResult result = m_connection.exec(
            countSql(false, int(shape.filters.size()), shape.in.has_value()), paramsOf(shape));
        // An ungrouped count(*) yields exactly one row, holding 0 when nothing matches.
        return result.integer(0, 0);
    });
}

QList<ValueCount> PostgresCountReader::countBy(const Query &where, const QString &groupField)
{
    checkCountField(where, groupField);
    const Shape shape = shapeOf(where);
    QList<ValueCount> counts = m_connection.read([&] {
        // The counted field is appended after the filters, where groupFieldParameter() expects it.
        const PostgresResult result = m_connection.exec(
            countSql(true, int(shape.filters.size()), shape.in.has_value()), paramsOf(shape).text(groupField));
        // Created inside the function passed to read(), so a second run starts from an empty list.
        QList<ValueCount> rows;
        rows.reserve(result.rows());
        for (int row = 0; row < result.rows(); ++row) {
            const IndexedValue indexed = indexedOfKey(IndexKind(result.integer(row, 0)), result.bytes(row, 1));
            rows.append({valueOfIndexed(indexed), result.integer(row, 2)});
        }
        return rows;
    });
    // The server orders keys by their bytes, which is not the numbers' order.
    sortValueCounts(counts);
    return counts;
}

QStringList PostgresCountReader::countByPlan(const Query &where, const QString &groupField)
{
    checkCountField(where, groupField);
    const Shape shape = shapeOf(where);
    return m_connection.transaction([&] {
        // SET LOCAL works only inside a transaction and ends with it, so later statements on this
        // connection plan as usual. EXPLAIN returns the plan without running the count.
        m_connection.execScript("SET LOCAL enable_seqscan = off");
        const PostgresResult result = m_connection.exec(
            countSql(true, int(shape.filters.size()), shape.in.has_value(), true), paramsOf(shape).text(groupField));
        QStringList lines;
        for (int row = 0; row < result.rows(); ++row)
            lines.append(result.text(row, 0));
        return lines;
    });
}

} // namespace vantora
