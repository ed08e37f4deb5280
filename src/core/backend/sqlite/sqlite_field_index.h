#pragma once

#include "core/backend/store_index_entries.h"
#include "core/backend/store_paths.h"

namespace vantora {

class SqliteConnection;

// Keeps the field_index rows of documents in step with their data. Rows are found from
// the document's previous data rather than through a second index, which would double
// the pages every write touches. Every call must run inside the write transaction that
// changes the document.
class SqliteFieldIndex
{
public:
    explicit SqliteFieldIndex(SqliteConnection &connection) : m_connection(connection) {}

    void addEntries(const DocumentKey &key, const QList<IndexEntry> &entries);
    void addDocument(const DocumentKey &key, const DocumentData &data);
    void addField(const DocumentKey &key, const QString &field, const QVariant &value);
    // data / value: what the document held until now.
    void removeDocument(const DocumentKey &key, const DocumentData &data);
    void removeField(const DocumentKey &key, const QString &field, const QVariant &value);
    // For a document whose data is unreadable; reads the collection's whole index.
    void removeEveryEntry(const DocumentKey &key);

private:
    enum class Change { Add, Remove };

    void changeField(Change change, const DocumentKey &key, const QString &field, const QVariant &value);
    void changeEntry(Change change, const DocumentKey &key, const IndexEntry &entry);

    SqliteConnection &m_connection;
};

} // namespace vantora
