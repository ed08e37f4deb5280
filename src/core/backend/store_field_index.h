#pragma once

#include "core/backend/store_paths.h"
#include "core/backend/value.h"

namespace vantora {

class SqliteConnection;

// Keeps the field_index rows of documents in step with their data. Every call must run
// inside the write transaction that changes the document.
class StoreFieldIndex
{
public:
    explicit StoreFieldIndex(SqliteConnection &connection) : m_connection(connection) {}

    void addDocument(const DocumentKey &key, const DocumentData &data);
    void addField(const DocumentKey &key, const QString &field, const QVariant &value);
    void removeDocument(const DocumentKey &key);
    void removeField(const DocumentKey &key, const QString &field);

private:
    void addEntry(const DocumentKey &key, const QString &field, bool element, const QVariant &value);

    SqliteConnection &m_connection;
};

} // namespace vantora
