/*
 * Turns a query's filters into index filters, keeping their order, or throws. The shape of the
 * whole query is checked before any single filter is converted, so a caller gets either a complete
 * list or an exception. A query without filters passes and gives an empty list.
 */
#include "core/backend/store_query_filters.h"

#include "core/backend/backend_error.h"

#include <algorithm>

namespace vantora {

namespace {

[[noreturn]] void rejectQuery(const Query &query, const QString &reason)
{
    throw BackendError(QStringLiteral("Cannot query %1: %2").arg(query.collection, reason));
}

void checkShape(const Query &query)
{
    const auto arrayFilters = std::count_if(query.filters.cbegin(), query.filters.cend(),
                                            [](const QueryFilter &f) {
                                                return f.op == FilterOp::ArrayContains;
                                            });
    // Counts all filters, so array-contains is refused beside an equality filter and beside a
    // second array-contains alike.
    if (arrayFilters > 0 && query.filters.size() > 1)
        rejectQuery(query, QStringLiteral("an array-contains filter must be the only filter"));
    if (query.filters.size() > MaxEqualityFilters)
        rejectQuery(query, QStringLiteral("at most %1 equality filters are allowed, not %2")
                               .arg(MaxEqualityFilters)
                               .arg(query.filters.size()));
}

IndexFilter toIndexFilter(const Query &query, const QueryFilter &filter)
{
    if (filter.field.isEmpty())
        rejectQuery(query, QStringLiteral("a filter has no field name"));
    // The key is made from the normalized value, while the message below names the kind of the
    // value as the caller gave it. A value of kind Null has a key too and finds fields stored as
    // null, but not documents lacking the field, which have no row.
    const std::optional<IndexedValue> value = indexedValue(normalizedValue(filter.value));
    if (!value)
        rejectQuery(query, QStringLiteral("the filter on %1 compares a %2; only single values"
                                          " can be compared")
                               .arg(filter.field, valueKindName(valueKind(filter.value))));
    // The estimate stays 0 until the query runner counts matches.
    return {filter.field, filter.op == FilterOp::ArrayContains, *value, 0};
}

} // namespace

QList<IndexFilter> indexFiltersOf(const Query &query)
{
    checkShape(query);
    QList<IndexFilter> filters;
    for (const QueryFilter &filter : query.filters)
        filters.append(toIndexFilter(query, filter));
    return filters;
}

} // namespace vantora
