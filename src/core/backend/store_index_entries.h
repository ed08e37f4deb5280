#pragma once

#include "core/backend/store_indexed_value.h"
#include "core/backend/value.h"

#include <QList>

namespace vantora {

// One row of the field index, without the document it belongs to.
struct IndexEntry
{
    QString field;
    bool element = false; // an element of a top-level list
    IndexedValue value;
};

// What the index holds for one top-level field: a scalar value itself, or each scalar
// element of a list. Maps, and lists inside lists, are not queryable and give nothing.
void appendIndexEntries(const QString &field, const QVariant &value, QList<IndexEntry> &entries);

// The rows a whole document needs.
QList<IndexEntry> indexEntriesOf(const DocumentData &data);

} // namespace vantora
