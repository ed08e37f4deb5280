#pragma once

#include "core/backend/document_store.h"
#include "core/backend/store_indexed_value.h"

namespace vantora {

// A query filter as the field index answers it.
struct IndexFilter
{
    QString field;
    bool element = false; // array-contains: matches an element of a top-level list
    IndexedValue value;
    qint64 estimate = 0;  // for choosing the join order
};

// An In filter as the field index answers it: one range of the index per value. The
// values are grouped by their kind, each group holding one to Query::MaxInValues.
struct InFilter
{
    QString field;
    QList<QList<IndexedValue>> valuesByKind;
};

inline constexpr int MaxEqualityFilters = 4;

// The query's Equal and ArrayContains filters, after checking the shape every store
// answers: at most four filters, Equal ones and at most one In filter, or one
// array-contains filter, each comparing single values. Throws BackendError naming the
// collection and the reason.
QList<IndexFilter> indexFiltersOf(const Query &query);
// The query's In filter, if it has one; its shape is checked by indexFiltersOf().
std::optional<InFilter> inFilterOf(const Query &query);

} // namespace vantora
