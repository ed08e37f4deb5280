/*
 * Turns a document's top-level fields into index entries and writes or deletes the matching
 * field_index rows. Adding and removing share one path: collectField works out the entries of a
 * field, and changeEntry applies each of them. Removal by value therefore needs the data as it was
 * when indexed, since a changed value would leave its old row behind. removeEveryEntry goes by the
 * document key alone and needs no old data.
 */
#include "core/backend/store_field_index.h"

#include "core/backend/sqlite_connection.h"

namespace vantora {

QList<IndexEntry> StoreFieldIndex::entriesOf(const DocumentData &data)
{
    QList<IndexEntry> entries;
    entries.reserve(data.size());
    for (auto it = data.cbegin(); it != data.cend(); ++it)
        collectField(it.key(), it.value(), entries);
    return entries;
}

void StoreFieldIndex::addEntries(const DocumentKey &key, const QList<IndexEntry> &entries)
{
    for (const IndexEntry &entry : entries)
        changeEntry(Change::Add, key, entry);
}

void StoreFieldIndex::addDocument(const DocumentKey &key, const DocumentData &data)
{
    addEntries(key, entriesOf(data));
}

void StoreFieldIndex::addField(const DocumentKey &key, const QString &field, const QVariant &value)
{
    changeField(Change::Add, key, field, value);
}

void StoreFieldIndex::removeDocument(const DocumentKey &key, const DocumentData &data)
{
    for (const IndexEntry &entry : entriesOf(data))
        changeEntry(Change::Remove, key, entry);
}

void StoreFieldIndex::removeField(const DocumentKey &key, const QString &field, const QVariant &value)
{
    changeField(Change::Remove, key, field, value);
}

void StoreFieldIndex::removeEveryEntry(const DocumentKey &key)
{
    // No field or value is named, so this also clears rows for fields the caller no longer knows
    // about.
    m_connection.prepare("DELETE FROM field_index WHERE collection = ?1 AND id = ?2")
        .bind(1, key.collection)
        .bind(2, key.id)
        .run();
}

// Maps, and lists inside lists, are not queryable and get no rows.
void StoreFieldIndex::collectField(const QString &field, const QVariant &value, QList<IndexEntry> &entries)
{
    if (valueKind(value) != ValueKind::List) {
        if (const std::optional<IndexedValue> indexed = indexedValue(value))
            entries.append({field, false, *indexed});
        return;
    }
    // A list gives one entry per scalar element: ["a", "b", "a"] gives three, of which the second
    // "a" is ignored on insert and finds no row left on delete. An empty list gives none, so such
    // a field leaves no trace in the index.
    const QVariantList items = value.toList();
    for (const QVariant &item : items)
        if (const std::optional<IndexedValue> indexed = indexedValue(item))
            entries.append({field, true, *indexed});
}

void StoreFieldIndex::changeField(Change change, const DocumentKey &key, const QString &field,
                                  const QVariant &value)
{
    QList<IndexEntry> entries;
    collectField(field, value, entries);
    for (const IndexEntry &entry : std::as_const(entries))
        changeEntry(change, key, entry);
}

void StoreFieldIndex::changeEntry(Change change, const DocumentKey &key, const IndexEntry &entry)
{
    // OR IGNORE: a list may hold the same element twice.
    SqliteStatement &stmt = change == Change::Add
        ? m_connection.prepare("INSERT OR IGNORE INTO field_index"
                               " (collection, field, element, kind, value, id)"
                               " VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
        : m_connection.prepare("DELETE FROM field_index WHERE collection = ?1 AND field = ?2"
                               " AND element = ?3 AND kind = ?4 AND value = ?5 AND id = ?6");
    // Both statements number their parameters alike, which lets one chain of binds serve either.
    // Parameters 4 and 5, the kind and value, are filled by bindIndexedValue.
    stmt.bind(1, key.collection).bind(2, entry.field).bind(3, qint64(entry.element)).bind(6, key.id);
    bindIndexedValue(stmt, 4, 5, entry.value);
    stmt.run();
}

} // namespace vantora
