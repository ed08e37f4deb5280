#pragma once

#include "core/backend/store_watch_registry.h"

#include <QHash>

namespace vantora {

class SqliteConnection;

// Delivers watch notifications. PRAGMA data_version (other connections' commits) and a
// flag for this connection's own commits make a poll without any write nearly free;
// otherwise each watched collection's change counter tells whether it needs a delivery.
class StoreWatchPoller
{
public:
    StoreWatchPoller(SqliteConnection &connection, StoreWatchRegistry &registry)
        : m_connection(connection), m_registry(registry) {}

    void noteLocalWrite() { m_localWrite = true; }
    void poll();

private:
    struct Snapshot
    {
        qint64 counter = 0;
        std::optional<QList<Document>> documents;
        QString error;
    };

    bool consumeChangeSignal();
    void serve(StoreWatch &watch, QHash<QString, Snapshot> &snapshots);
    Snapshot &snapshotOf(const QString &collection, QHash<QString, Snapshot> &snapshots);
    void loadDocuments(const QString &collection, Snapshot &snapshot);
    void reportError(StoreWatch &watch, const QString &message);

    SqliteConnection &m_connection;
    StoreWatchRegistry &m_registry;
    qint64 m_seenDataVersion = -1;
    bool m_localWrite = false;
    bool m_retry = false;
};

} // namespace vantora
