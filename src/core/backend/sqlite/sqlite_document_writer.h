#pragma once

#include "core/backend/prepared_write.h"
#include "core/backend/sqlite/sqlite_field_index.h"
#include "core/backend/sqlite/sqlite_search_index.h"
#include "core/backend/store_paths.h"

#include <QSet>

namespace vantora {

class SqliteConnection;

// Applies single writes to documents, their index rows and search tokens, and counts
// the change for the collection's watchers. Every call must run inside a write
// transaction.
class SqliteDocumentWriter
{
public:
    explicit SqliteDocumentWriter(SqliteConnection &connection)
        : m_connection(connection), m_index(connection), m_search(connection) {}

    // An update of a missing document throws BackendError naming its path.
    void apply(const PreparedWrite &write);
    // Expands updates of matching documents against the store as the batch starts, applies
    // every write in order, then publishChanges().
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
    static QList<SearchToken> searchTokensOf(const DocumentKey &key, const std::optional<DocumentData> &data);
    bool exists(const DocumentKey &key);
    void storeData(const DocumentKey &key, const QByteArray &encoded);
    void markChanged(const QString &collection);

    SqliteConnection &m_connection;
    SqliteFieldIndex m_index;
    SqliteSearchIndex m_search;
    QSet<QString> m_changedCollections;
};

} // namespace vantora
