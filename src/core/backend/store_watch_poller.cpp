#include "core/backend/store_watch_poller.h"

#include "core/backend/backend_error.h"
#include "core/backend/store_watch_source.h"

namespace vantora {

void StoreWatchPoller::poll()
{
    const QList<std::shared_ptr<StoreWatch>> watches = m_registry.active();
    if (watches.isEmpty())
        return;
    bool changed = true;
    try {
        changed = consumeChangeSignal();
    } catch (const BackendError &error) {
        // A store that stays unreachable is reported once, not at every poll.
        if (error.message() != m_signalError)
            for (const auto &watch : watches)
                reportError(*watch, error.message());
        m_signalError = error.message();
        m_retry = true;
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
    const bool signalled = m_source.consumeChangeSignal();
    const bool changed = signalled || m_retry || !m_signalError.isEmpty();
    m_retry = false;
    m_signalError.clear();
    return changed;
}

void StoreWatchPoller::serve(StoreWatch &watch, QHash<QString, Snapshot> &snapshots)
{
    Snapshot &snapshot = snapshotOf(watch.collection, snapshots);
    if (snapshot.error.isEmpty() && snapshot.counter == watch.deliveredCounter)
        return;
    if (snapshot.error.isEmpty())
        loadDocuments(watch, snapshot);
    if (!snapshot.error.isEmpty()) {
        reportError(watch, snapshot.error);
        return;
    }
    watch.deliveredCounter = snapshot.counter;
    if (!watch.cancelled)
        deliver(watch, snapshot);
}

void StoreWatchPoller::deliver(StoreWatch &watch, const Snapshot &snapshot)
{
    if (watch.onStoredChange)
        watch.onStoredChange(*snapshot.stored);
    else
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
        snapshot.counter = m_source.changeCounter(collection);
    } catch (const BackendError &error) {
        snapshot.error = error.message();
    }
    return *snapshots.insert(collection, std::move(snapshot));
}

void StoreWatchPoller::loadDocuments(const StoreWatch &watch, Snapshot &snapshot)
{
    try {
        if (watch.onStoredChange && !snapshot.stored)
            snapshot.stored = m_source.readStoredCollection(watch.collection);
        else if (!watch.onStoredChange && !snapshot.documents)
            snapshot.documents = m_source.readCollection(watch.collection);
    } catch (const BackendError &error) {
        snapshot.error = error.message();
    }
}

void StoreWatchPoller::reportError(StoreWatch &watch, const QString &message)
{
    // Read again at the next poll even if nobody writes, and deliver once it succeeds.
    m_retry = true;
    watch.deliveredCounter = -1;
    if (!watch.cancelled && watch.onError)
        watch.onError(message);
}

} // namespace vantora
