#pragma once

#include "core/backend/document_store.h"
#include "core/backend/store_indexed_value.h"

namespace vantora {

// What the stores' aggregates share.

// The document value an index key stands for: the inverse of indexedValue().
QVariant valueOfIndexed(const IndexedValue &indexed);

// Puts the counts in the order DocumentStore::countBy() promises: by IndexKind, then by
// value (numbers as numbers, NaN last; texts and references by code point).
void sortValueCounts(QList<ValueCount> &counts);

// Throws BackendError unless `groupField` names a field: the stores count nothing else.
void checkCountField(const Query &where, const QString &groupField);

} // namespace vantora
