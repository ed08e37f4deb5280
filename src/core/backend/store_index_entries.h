#pragma once

#include "core/backend/store_indexed_value.h"

#include <QList>

namespace vantora {

// One row of a field's index: the field's own value, or an element of its list.
struct IndexEntry
{
    bool element = false;
    IndexedValue value;
};

// What the index holds for one top-level field: a scalar value itself, or each scalar
// element of a list. Maps, and lists inside lists, are not queryable and give nothing.
QList<IndexEntry> indexEntriesOf(const QVariant &value);

} // namespace vantora
