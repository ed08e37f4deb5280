/*
 * Feeds a change watcher from two sources, PostgreSQL notifications and the writes this process
 * reports itself. consumeChangeSignal() does the work: it subscribes when the connection is new,
 * drains the pending notifications and updates a counter per collection and a log of document
 * paths. changeCounter() and takeChangedDocuments() only hand out what it gathered, so they show
 * news from the server only after it has run.
 */
#include "core/backend/server/postgres_watch_source.h"

#include "core/backend/server/postgres_connection.h"
#include "core/backend/server/postgres_document_reader.h"
#include "core/backend/server/postgres_schema.h"

#include <utility>

namespace vantora {

namespace {

// More identifiers than this for one collection are kept as unknown.
constexpr qsizetype MaxIdsKept = 2000;

void noteDocument(DocumentChangeLog &log, const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // A path without a collection part ("7" or "/7") is ignored; "a/b/7" gives collection "a/b"
    // and id "7".
    if (slash <= 0)
        return;
    const QString collection = path.left(slash);
    const QString id = path.mid(slash + 1);
    if (log.unknown.contains(collection))
        return;
    QSet<QString> &ids = log.ids[collection];
    // A full set gives up even on an id it already holds. The removal invalidates the reference
    // `ids`, so nothing may use it afterwards.
    if (id.isEmpty() || ids.size() >= MaxIdsKept) {
        log.ids.remove(collection);
        log.unknown.insert(collection);
        return;
    }
    ids.insert(id);
}

} // namespace

void PostgresWatchSource::noteLocalChanges(const QSet<QString> &collections)
{
    for (const QString &collection : collections)
        ++m_changes[collection];
    m_localChange = m_localChange || !collections.isEmpty();
}

bool PostgresWatchSource::consumeChangeSignal()
{
    m_connection.ensureConnected();
    bool changed = m_localChange;
    m_localChange = false;
    // LISTEN lasts only as long as its session, so a new connection must subscribe again.
    if (m_listeningOn != m_connection.connectionNumber()) {
        m_connection.execScript("LISTEN vantora_changes; LISTEN vantora_document_changes");
        // What was written while no connection listened is not known one by one.
        if (m_listeningOn != 0)
            m_documents.allUnknown = true;
        m_listeningOn = m_connection.connectionNumber();
        // Added to every counter by changeCounter(), so this one step moves all collections, even
        // those without an entry in m_changes.
        ++m_reconnections;
        changed = true;
    }
    const int ownPid = m_connection.backendPid();
    const QList<PostgresConnection::Notification> notifications = m_connection.takeNotifications();
    for (const PostgresConnection::Notification &notification : notifications) {
        if (notification.channel == QLatin1String(PostgresSchema::DocumentChannel)) {
            noteDocument(m_documents, notification.payload);
            changed = true;
            continue;
        }
        // Own changes were already counted by noteLocalChanges(); the document channel above has
        // no such shortcut, so it accepts its own.
        if (notification.channel != QLatin1String(PostgresSchema::ChangeChannel) || notification.senderPid == ownPid)
            continue;
        ++m_changes[notification.payload];
        changed = true;
    }
    return changed;
}

qint64 PostgresWatchSource::changeCounter(const QString &collection)
{
    return m_changes.value(collection) + m_reconnections;
}

QList<StoredDocument> PostgresWatchSource::readStoredCollection(const QString &collection)
{
    return m_connection.read(
        [&] { return PostgresDocumentReader(m_connection).collection<StoredDocument>(collection); });
}

DocumentChangeLog PostgresWatchSource::takeChangedDocuments()
{
    return std::exchange(m_documents, {});
}

} // namespace vantora
