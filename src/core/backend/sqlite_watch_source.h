#pragma once

#include "core/backend/store_watch_source.h"

namespace vantora {

class SqliteConnection;

// Changes of an SQLite store: PRAGMA data_version (other connections' commits) and a
// flag for this connection's own commits make a check without any write nearly free;
// the collection_changes table counts each collection's changes.
class SqliteWatchSource : public StoreWatchSource
{
public:
    explicit SqliteWatchSource(SqliteConnection &connection) : m_connection(connection) {}

    void noteLocalWrite() { m_localWrite = true; }

    bool consumeChangeSignal() override;
    qint64 changeCounter(const QString &collection) override;
    QList<Document> readCollection(const QString &collection) override;
    QList<StoredDocument> readStoredCollection(const QString &collection) override;

private:
    SqliteConnection &m_connection;
    qint64 m_seenDataVersion = -1;
    bool m_localWrite = false;
};

} // namespace vantora
