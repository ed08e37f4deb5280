/*
 * Turns a document, or one of its fields, into field_index rows and inserts or deletes them one at
 * a time. Additions and removals expand values through the same entry functions, so a removal has
 * to be given the data the document held before the change; with the new data it would look for
 * rows that were not written and leave the old ones behind. Both paths end in changeEntry, while
 * removeEveryEntry skips the expansion and deletes by document key.
 */
#include "core/backend/sqlite/sqlite_field_index.h"

#include "core/backend/sqlite/sqlite_connection.h"

namespace vantora {

void SqliteFieldIndex::addEntries(const DocumentKey &key, const QList<IndexEntry> &entries)
{
    for (const IndexEntry &entry : entries)
        changeEntry(Change::Add, key, entry);
}

void SqliteFieldIndex::addDocument(const DocumentKey &key, const DocumentData &data)
{
    addEntries(key, indexEntriesOf(data));
}

void SqliteFieldIndex::addField(const DocumentKey &key, const QString &field, const QVariant &value)
{
    changeField(Change::Add, key, field, value);
}

void SqliteFieldIndex::removeDocument(const DocumentKey &key, const DocumentData &data)
{
    for (const IndexEntry &entry : indexEntriesOf(data))
        changeEntry(Change::Remove, key, entry);
}

void SqliteFieldIndex::removeField(const DocumentKey &key, const QString &field, const QVariant &value)
{
    changeField(Change::Remove, key, field, value);
}

// The table's primary key starts with the collection but has the id last, so the id cannot narrow
// the search.
void SqliteFieldIndex::removeEveryEntry(const DocumentKey &key)
{
    m_connection.prepare("DELETE FROM field_index WHERE collection = ?1 AND id = ?2")
        .bind(1, key.collection)
        .bind(2, key.id)
        .run();
}

void SqliteFieldIndex::changeField(Change change, const DocumentKey &key, const QString &field,
                                  const QVariant &value)
{
    // One value can expand to several rows: a list of two different strings gives two, both with
    // element 1.
    QList<IndexEntry> entries;
    appendIndexEntries(field, value, entries);
    for (const IndexEntry &entry : std::as_const(entries))
        changeEntry(change, key, entry);
}

void SqliteFieldIndex::changeEntry(Change change, const DocumentKey &key, const IndexEntry &entry)
{
    // OR IGNORE: a list may hold the same element twice.
    SqliteStatement &stmt = change == Change::Add
        ? m_connection.prepare("INSERT OR IGNORE INTO field_index"
                               " (collection, field, element, kind, value, id)"
                               " VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
        : m_connection.prepare("DELETE FROM field_index WHERE collection = ?1 AND field = ?2"
                               " AND element = ?3 AND kind = ?4 AND value = ?5 AND id = ?6");
    // Both statements number their parameters alike, so one set of binds serves either. The delete
    // names the full primary key and so takes at most one row; the second of two equal list
    // elements finds nothing left to delete.
    stmt.bind(1, key.collection).bind(2, entry.field).bind(3, qint64(entry.element)).bind(6, key.id);
    bindIndexedValue(stmt, 4, 5, entry.value);
    stmt.run();
}

} // namespace vantora
