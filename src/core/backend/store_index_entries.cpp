#include "core/backend/store_index_entries.h"

#include "core/backend/value.h"

namespace vantora {

QList<IndexEntry> indexEntriesOf(const QVariant &value)
{
    QList<IndexEntry> entries;
    if (valueKind(value) != ValueKind::List) {
        if (const std::optional<IndexedValue> indexed = indexedValue(value))
            entries.append({false, *indexed});
        return entries;
    }
    const QVariantList items = value.toList();
    for (const QVariant &item : items)
        if (const std::optional<IndexedValue> indexed = indexedValue(item))
            entries.append({true, *indexed});
    return entries;
}

} // namespace vantora
