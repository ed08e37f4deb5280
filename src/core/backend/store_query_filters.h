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

inline constexpr int MaxEqualityFilters = 4;

// The query's filters, after checking the shape every store answers: at most four
// equality filters, or one array-contains filter, each comparing a single value.
// Throws BackendError naming the collection and the reason.
QList<IndexFilter> indexFiltersOf(const Query &query);

} // namespace vantora
