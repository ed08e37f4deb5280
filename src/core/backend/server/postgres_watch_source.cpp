/*
 * Keeps a change counter per collection, fed by local writes and by notifications from other
 * sessions. consumeChangeSignal() collects what has arrived and tells whether anything changed;
 * changeCounter() then shows which collections moved.
 */
#include "core/backend/server/postgres_watch_source.h"

#include "core/backend/server/postgres_connection.h"
#include "core/backend/server/postgres_document_reader.h"
#include "core/backend/server/postgres_schema.h"

namespace vantora {

void PostgresWatchSource::noteLocalChanges(const QSet<QString> &collections)
{
    for (const QString &collection : collections)
        ++m_changes[collection];
    m_localChange = m_localChange || !collections.isEmpty();
}

bool PostgresWatchSource::consumeChangeSignal()
{
    // Connecting comes first, because a new connection gets a new number, which the test below
    // relies on.
    m_connection.ensureConnected();
    bool changed = m_localChange;
    m_localChange = false;
    if (m_listeningOn != m_connection.connectionNumber()) {
        // LISTEN holds only for the session that sent it, so each new connection has to send it
        // again.
        m_connection.execScript("LISTEN vantora_changes");
        m_listeningOn = m_connection.connectionNumber();
        ++m_reconnections;
        changed = true;
    }
    const int ownPid = m_connection.backendPid();
    const QList<PostgresConnection::Notification> notifications = m_connection.takeNotifications();
    for (const PostgresConnection::Notification &notification : notifications) {
        // PostgreSQL also delivers a session's own notifications; noteLocalChanges() covers those
        // writes, so they are skipped to avoid counting them twice.
        if (notification.channel != QLatin1String(PostgresSchema::ChangeChannel) || notification.senderPid == ownPid)
            continue;
        ++m_changes[notification.payload];
        changed = true;
    }
    return changed;
}

qint64 PostgresWatchSource::changeCounter(const QString &collection)
{
    // Adding the reconnections raises every collection's counter at once, even for collections
    // without an entry: 3 changes and 1 reconnection give 4.
    return m_changes.value(collection) + m_reconnections;
}

QList<StoredDocument> PostgresWatchSource::readStoredCollection(const QString &collection)
{
    return m_connection.read(
        [&] { return PostgresDocumentReader(m_connection).collection<StoredDocument>(collection); });
}

} // namespace vantora
