#pragma once

#include "core/backend/document_store.h"
#include "core/backend/store_field_index.h"
#include "core/backend/store_paths.h"

#include <QSet>

namespace vantora {

class SqliteConnection;

// A write whose path is checked and whose data is normalised, ready to apply. A whole
// document (set, create) also comes encoded and with its index rows, so that a large
// batch spends its time under the write lock on writing alone.
struct PreparedWrite
{
    WriteOperation::Kind kind = WriteOperation::Kind::Set;
    DocumentKey key;
    DocumentData data;
    QByteArray encoded;
    QList<IndexEntry> entries;
};

// Applies single writes to documents and their index rows, and counts the change for
// the collection's watchers. Every call must run inside a write transaction.
class StoreDocumentWriter
{
public:
    explicit StoreDocumentWriter(SqliteConnection &connection)
        : m_connection(connection), m_index(connection) {}

    // Throws BackendError for a malformed path or a value the store cannot hold.
    static PreparedWrite prepare(const WriteOperation &operation);
    static QList<PreparedWrite> prepareAll(const QList<WriteOperation> &operations);
    // An update of a missing document throws BackendError naming its path.
    void apply(const PreparedWrite &write);
    // Applies every write in order, then publishChanges().
    void applyAll(const QList<PreparedWrite> &writes);
    // Bumps the change counter of every collection written since the last call, once
    // each; must run before the transaction commits.
    void publishChanges();

private:
    void set(const PreparedWrite &write);
    void create(const PreparedWrite &write);
    void update(const DocumentKey &key, const DocumentData &fields);
    void remove(const DocumentKey &key);
    std::optional<DocumentData> previousData(const DocumentKey &key);
    bool exists(const DocumentKey &key);
    void storeData(const DocumentKey &key, const QByteArray &encoded);
    void markChanged(const QString &collection);

    SqliteConnection &m_connection;
    StoreFieldIndex m_index;
    QSet<QString> m_changedCollections;
};

} // namespace vantora
