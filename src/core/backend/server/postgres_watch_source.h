#pragma once

#include "core/backend/store_watch_source.h"

#include <QHash>
#include <QSet>

namespace vantora {

class PostgresConnection;

// Changes on the server, learnt through LISTEN/NOTIFY: every commit that touches
// documents notifies the collections it changed (the schema's triggers). This
// connection's own writes are noted directly, so they never wait for the round trip.
// After a reconnection every collection counts as changed, since notifications sent
// while the connection was down are lost. The documents changed are learnt from their own
// channel, whoever wrote them.
class PostgresWatchSource : public StoreWatchSource
{
public:
    explicit PostgresWatchSource(PostgresConnection &connection) : m_connection(connection) {}

    void noteLocalChanges(const QSet<QString> &collections);

    bool consumeChangeSignal() override;
    qint64 changeCounter(const QString &collection) override;
    QList<StoredDocument> readStoredCollection(const QString &collection) override;
    DocumentChangeLog takeChangedDocuments() override;

private:
    PostgresConnection &m_connection;
    QHash<QString, qint64> m_changes;
    qint64 m_reconnections = 0;
    quint64 m_listeningOn = 0; // the connection number LISTEN was sent on
    bool m_localChange = false;
    // The documents named since the last takeChangedDocuments(), this connection's own
    // writes included.
    DocumentChangeLog m_documents;
};

} // namespace vantora
