/*
 * Keeps the set of live watches and ties each one to the lifetime of its handle. The add functions
 * store a watch under a fresh id and return a handle that shares it; destroying the handle flags
 * the watch as cancelled and takes it out of the map. A poller works on the list active() returns,
 * so it may still hold a watch already removed, and the flag is what tells it so.
 */
#include "core/backend/store_watch_registry.h"

#include <QMutexLocker>

namespace vantora {

namespace {

class RegisteredWatchHandle : public WatchHandle
{
public:
    RegisteredWatchHandle(std::weak_ptr<StoreWatchRegistry> registry, std::shared_ptr<StoreWatch> watch)
        : m_registry(std::move(registry)), m_watch(std::move(watch)) {}

    ~RegisteredWatchHandle() override
    {
        // The flag comes first and needs no registry: if the registry is already gone, lock()
        // gives null and only the removal is skipped.
        m_watch->cancelled = true;
        if (const auto registry = m_registry.lock())
            registry->cancel(m_watch->id);
    }

private:
    std::weak_ptr<StoreWatchRegistry> m_registry;
    std::shared_ptr<StoreWatch> m_watch;
};

} // namespace

// The member pointer picks the one callback to fill; the others stay empty, and the poller tells
// the kinds apart by testing them.
template<class Callback>
std::unique_ptr<WatchHandle> StoreWatchRegistry::add(const QString &collection, Callback StoreWatch::*kind,
                                                     Callback onChange, StoreWatch::ErrorCallback onError)
{
    auto watch = std::make_shared<StoreWatch>();
    (*watch).*kind = std::move(onChange);
    watch->collection = collection;
    watch->onError = std::move(onError);
    {
        // The watch is filled in before it enters the map, so another thread calling active()
        // never sees it half built.
        QMutexLocker lock(&m_mutex);
        watch->id = m_nextId++;
        m_watches.insert(watch->id, watch);
    }
    // weak_from_this() needs the registry to be owned by a shared_ptr; otherwise the handle could
    // not reach it to remove the watch.
    return std::make_unique<RegisteredWatchHandle>(weak_from_this(), watch);
}

std::unique_ptr<WatchHandle> StoreWatchRegistry::addStored(const QString &collection,
                                                           StoreWatch::StoredChangeCallback onChange,
                                                           StoreWatch::ErrorCallback onError)
{
    return add(collection, &StoreWatch::onStoredChange, std::move(onChange), std::move(onError));
}

std::unique_ptr<WatchHandle> StoreWatchRegistry::addSignal(const QString &collection,
                                                           StoreWatch::SignalCallback onChange,
                                                           StoreWatch::ErrorCallback onError)
{
    return add(collection, &StoreWatch::onSignal, std::move(onChange), std::move(onError));
}

std::unique_ptr<WatchHandle> StoreWatchRegistry::addDocuments(const QString &collection,
                                                              StoreWatch::DocumentsCallback onChange,
                                                              StoreWatch::ErrorCallback onError)
{
    return add(collection, &StoreWatch::onDocuments, std::move(onChange), std::move(onError));
}

void StoreWatchRegistry::cancel(quint64 id)
{
    QMutexLocker lock(&m_mutex);
    m_watches.remove(id);
}

QList<std::shared_ptr<StoreWatch>> StoreWatchRegistry::active() const
{
    // The lock ends with the copy, so callbacks run without it and may add or cancel watches
    // without deadlock.
    QMutexLocker lock(&m_mutex);
    return m_watches.values();
}

} // namespace vantora
