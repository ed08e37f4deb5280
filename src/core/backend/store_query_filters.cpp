#include "core/backend/store_query_filters.h"

#include "core/backend/backend_error.h"

#include <algorithm>

namespace vantora {

namespace {

[[noreturn]] void rejectQuery(const Query &query, const QString &reason)
{
    throw BackendError(QStringLiteral("Cannot query %1: %2").arg(query.collection, reason));
}

qsizetype countOf(const Query &query, FilterOp op)
{
    return std::count_if(query.filters.cbegin(), query.filters.cend(),
                         [op](const QueryFilter &f) { return f.op == op; });
}

void checkShape(const Query &query)
{
    if (countOf(query, FilterOp::ArrayContains) > 0 && query.filters.size() > 1)
        rejectQuery(query, QStringLiteral("an array-contains filter must be the only filter"));
    if (countOf(query, FilterOp::In) > 1)
        rejectQuery(query, QStringLiteral("at most one in filter is allowed"));
    if (query.filters.size() > MaxEqualityFilters)
        rejectQuery(query, QStringLiteral("at most %1 equality filters are allowed, not %2")
                               .arg(MaxEqualityFilters)
                               .arg(query.filters.size()));
}

void checkField(const Query &query, const QueryFilter &filter)
{
    if (filter.field.isEmpty())
        rejectQuery(query, QStringLiteral("a filter has no field name"));
}

IndexedValue indexedValueOf(const Query &query, const QString &field, const QVariant &value)
{
    const std::optional<IndexedValue> indexed = indexedValue(normalizedValue(value));
    if (!indexed)
        rejectQuery(query, QStringLiteral("the filter on %1 compares a %2; only single values"
                                          " can be compared")
                               .arg(field, valueKindName(valueKind(value))));
    return *indexed;
}

IndexFilter toIndexFilter(const Query &query, const QueryFilter &filter)
{
    checkField(query, filter);
    return {filter.field, filter.op == FilterOp::ArrayContains, indexedValueOf(query, filter.field, filter.value), 0};
}

InFilter toInFilter(const Query &query, const QueryFilter &filter)
{
    checkField(query, filter);
    const QVariantList values = filter.value.toList();
    if (valueKind(filter.value) != ValueKind::List || values.isEmpty() || values.size() > Query::MaxInValues)
        rejectQuery(query, QStringLiteral("the in filter on %1 must list 1 to %2 values")
                               .arg(filter.field)
                               .arg(Query::MaxInValues));
    InFilter in{filter.field, {}};
    for (const QVariant &value : values) {
        const IndexedValue indexed = indexedValueOf(query, filter.field, value);
        const auto group = std::find_if(in.valuesByKind.begin(), in.valuesByKind.end(),
                                        [&indexed](const QList<IndexedValue> &g) { return g.first().kind == indexed.kind; });
        if (group != in.valuesByKind.end())
            group->append(indexed);
        else
            in.valuesByKind.append({indexed});
    }
    return in;
}

} // namespace

QList<IndexFilter> indexFiltersOf(const Query &query)
{
    checkShape(query);
    QList<IndexFilter> filters;
    for (const QueryFilter &filter : query.filters) {
        if (filter.op != FilterOp::In)
            filters.append(toIndexFilter(query, filter));
    }
    return filters;
}

std::optional<InFilter> inFilterOf(const Query &query)
{
    for (const QueryFilter &filter : query.filters) {
        if (filter.op == FilterOp::In)
            return toInFilter(query, filter);
    }
    return std::nullopt;
}

} // namespace vantora
