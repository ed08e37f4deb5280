#include "core/backend/store_watch_poller.h"

#include "core/backend/backend_error.h"
#include "core/backend/sqlite_connection.h"
#include "core/backend/store_document_reader.h"
#include "core/backend/store_statement_guard.h"

namespace vantora {

namespace {

qint64 changeCounter(SqliteConnection &connection, const QString &collection)
{
    SqliteStatement &stmt =
        connection.prepare("SELECT counter FROM collection_changes WHERE collection = ?1");
    StoreStatementGuard guard(stmt);
    stmt.bind(1, collection);
    return stmt.step() ? stmt.integer(0) : 0;
}

} // namespace

void StoreWatchPoller::poll()
{
    const QList<std::shared_ptr<StoreWatch>> watches = m_registry.active();
    if (watches.isEmpty())
        return;
    bool changed = true;
    try {
        changed = consumeChangeSignal();
    } catch (const BackendError &error) {
        for (const auto &watch : watches)
            reportError(*watch, error.message());
        return;
    }
    QHash<QString, Snapshot> snapshots;
    for (const auto &watch : watches) {
        if (watch->cancelled || (!changed && watch->deliveredCounter >= 0))
            continue;
        serve(*watch, snapshots);
    }
}

bool StoreWatchPoller::consumeChangeSignal()
{
    const qint64 version = m_connection.dataVersion();
    const bool changed = m_retry || m_localWrite || version != m_seenDataVersion;
    m_seenDataVersion = version;
    m_localWrite = false;
    m_retry = false;
    return changed;
}

void StoreWatchPoller::serve(StoreWatch &watch, QHash<QString, Snapshot> &snapshots)
{
    Snapshot &snapshot = snapshotOf(watch.collection, snapshots);
    if (snapshot.error.isEmpty() && snapshot.counter == watch.deliveredCounter)
        return;
    if (snapshot.error.isEmpty())
        loadDocuments(watch.collection, snapshot);
    if (!snapshot.error.isEmpty()) {
        reportError(watch, snapshot.error);
        return;
    }
    watch.deliveredCounter = snapshot.counter;
    if (!watch.cancelled)
        watch.onChange(*snapshot.documents);
}

// The counter is read before the documents: a write in between only causes one more
// delivery later, never a missed one.
StoreWatchPoller::Snapshot &StoreWatchPoller::snapshotOf(const QString &collection,
                                                         QHash<QString, Snapshot> &snapshots)
{
    auto found = snapshots.find(collection);
    if (found != snapshots.end())
        return *found;
    Snapshot snapshot;
    try {
        snapshot.counter = changeCounter(m_connection, collection);
    } catch (const BackendError &error) {
        snapshot.error = error.message();
    }
    return *snapshots.insert(collection, std::move(snapshot));
}

void StoreWatchPoller::loadDocuments(const QString &collection, Snapshot &snapshot)
{
    if (snapshot.documents)
        return;
    try {
        snapshot.documents = StoreDocumentReader(m_connection).collection(collection);
    } catch (const BackendError &error) {
        snapshot.error = error.message();
    }
}

void StoreWatchPoller::reportError(StoreWatch &watch, const QString &message)
{
    m_retry = true; // read again at the next poll even if nobody writes
    if (!watch.cancelled && watch.onError)
        watch.onError(message);
}

} // namespace vantora
