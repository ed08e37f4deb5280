#pragma once

#include "core/backend/document_store.h"
#include "core/backend/store_field_index.h"
#include "core/backend/store_paths.h"

namespace vantora {

class SqliteConnection;

// A write whose path is checked and whose data is normalised, ready to apply.
struct PreparedWrite
{
    WriteOperation::Kind kind = WriteOperation::Kind::Set;
    DocumentKey key;
    DocumentData data;
};

// Applies single writes to documents, their index rows and their collection's change
// counter. Every call must run inside a write transaction; data must be normalised.
class StoreDocumentWriter
{
public:
    explicit StoreDocumentWriter(SqliteConnection &connection)
        : m_connection(connection), m_index(connection) {}

    void set(const DocumentKey &key, const DocumentData &data);
    // Throws BackendError naming the path when the document does not exist.
    void update(const DocumentKey &key, const DocumentData &fields);
    void remove(const DocumentKey &key);
    // Throws BackendError for a malformed path or a value the store cannot hold.
    static PreparedWrite prepare(const WriteOperation &operation);
    void apply(const PreparedWrite &write);

private:
    std::optional<DocumentData> previousData(const DocumentKey &key);
    void storeData(const DocumentKey &key, const DocumentData &data);
    void markChanged(const QString &collection);

    SqliteConnection &m_connection;
    StoreFieldIndex m_index;
};

} // namespace vantora
