#include "core/backend/store_watch_poller.h"

#include "core/backend/backend_error.h"
#include "core/backend/store_watch_source.h"

#include <algorithm>
#include <utility>

namespace vantora {

namespace {

template<class List, class Read>
QString readOnce(std::optional<List> &list, QString &error, Read read)
{
    if (list || !error.isEmpty())
        return error;
    try {
        list = read();
    } catch (const BackendError &failure) {
        error = failure.message();
    }
    return error;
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
        // A store that stays unreachable is reported once, not at every poll.
        if (error.message() != m_signalError)
            for (const auto &watch : watches)
                reportError(*watch, error.message());
        m_signalError = error.message();
        m_retry = true;
        return;
    }
    const bool newDocumentsWatch = std::any_of(watches.cbegin(), watches.cend(), [](const auto &watch) {
        return watch->onDocuments && !watch->primed;
    });
    if (changed || newDocumentsWatch)
        serveDocumentWatches(watches);
    QHash<QString, Snapshot> snapshots;
    for (const auto &watch : watches) {
        if (watch->onDocuments || watch->cancelled || (!changed && watch->deliveredCounter >= 0))
            continue;
        serve(*watch, snapshots);
    }
}

void StoreWatchPoller::serveDocumentWatches(const QList<std::shared_ptr<StoreWatch>> &watches)
{
    // Asked at every change even with no such watch, so that the source keeps little.
    DocumentChangeLog log;
    try {
        log = m_source.takeChangedDocuments();
    } catch (const BackendError &error) {
        for (const auto &watch : watches)
            if (watch->onDocuments)
                reportError(*watch, error.message());
        return;
    }
    for (const auto &watch : watches) {
        if (!watch->onDocuments || watch->cancelled)
            continue;
        // Changes before its first poll are the state at registration; the page's first
        // read, which comes after, holds them.
        if (!std::exchange(watch->primed, true) && !watch->missed)
            continue;
        const bool missed = std::exchange(watch->missed, false);
        if (!missed && !log.touches(watch->collection))
            continue;
        ChangedDocuments changes;
        changes.unknown = missed || log.allUnknown || log.unknown.contains(watch->collection);
        if (!changes.unknown)
            changes.ids = log.ids.value(watch->collection).values();
        watch->onDocuments(changes);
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
    if (watch.onSignal && snapshot.error.isEmpty()) {
        // The first counter seen is the state at registration; after a read error the
        // counter is unknown, so the next one read counts as a change.
        watch.deliveredCounter = snapshot.counter;
        if (std::exchange(watch.primed, true) && !watch.cancelled)
            watch.onSignal();
        return;
    }
    const QString error = snapshot.error.isEmpty() ? loadDocuments(watch, snapshot) : snapshot.error;
    if (!error.isEmpty()) {
        reportError(watch, error);
        return;
    }
    watch.deliveredCounter = snapshot.counter;
    if (!watch.cancelled)
        deliver(watch, snapshot);
}

void StoreWatchPoller::deliver(StoreWatch &watch, const Snapshot &snapshot)
{
    watch.onStoredChange(*snapshot.stored.list);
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

QString StoreWatchPoller::loadDocuments(const StoreWatch &watch, Snapshot &snapshot)
{
    return readOnce(snapshot.stored.list, snapshot.stored.error,
                    [&] { return m_source.readStoredCollection(watch.collection); });
}

void StoreWatchPoller::reportError(StoreWatch &watch, const QString &message)
{
    // Read again at the next poll even if nobody writes, and deliver once it succeeds.
    m_retry = true;
    watch.deliveredCounter = -1;
    watch.missed = true;
    if (!watch.cancelled && watch.onError)
        watch.onError(message);
}

} // namespace vantora
