/*
 * Flattens document fields into the entries the field index stores, with indexEntriesOf running
 * appendIndexEntries over each field in turn.
 */
#include "core/backend/store_index_entries.h"

namespace vantora {

void appendIndexEntries(const QString &field, const QVariant &value, QList<IndexEntry> &entries)
{
    if (valueKind(value) != ValueKind::List) {
        if (const std::optional<IndexedValue> indexed = indexedValue(value))
            entries.append({field, false, *indexed});
        return;
    }
    const QVariantList items = value.toList();
    for (const QVariant &item : items)
        if (const std::optional<IndexedValue> indexed = indexedValue(item))
            entries.append({field, true, *indexed});
}

QList<IndexEntry> indexEntriesOf(const DocumentData &data)
{
    QList<IndexEntry> entries;
    // Only a first guess at the size: a list of three scalars adds three entries, a map adds none.
    entries.reserve(data.size());
    for (auto it = data.cbegin(); it != data.cend(); ++it)
        appendIndexEntries(it.key(), it.value(), entries);
    return entries;
}

} // namespace vantora
