#pragma once

#include "core/backend/document_store.h"

#include <QMap>
#include <QMutex>

#include <atomic>

namespace vantora {

struct StoreWatch
{
    using StoredChangeCallback = std::function<void(const QList<StoredDocument> &)>;
    using ErrorCallback = std::function<void(const QString &)>;
    using SignalCallback = std::function<void()>;
    using DocumentsCallback = std::function<void(const ChangedDocuments &)>;

    quint64 id = 0;
    QString collection;
    // Exactly one is set: the watch wants the documents as stored, only a signal after
    // each change, or the identifiers of the documents changed.
    StoredChangeCallback onStoredChange;
    SignalCallback onSignal;
    DocumentsCallback onDocuments;
    // A documents watch was told of a failure: changes may have been missed, so its next
    // delivery says that they are unknown.
    bool missed = false;
    // A signal watch has seen the collection's counter once, a documents watch has been
    // polled once: later changes are news.
    bool primed = false;
    ErrorCallback onError;
    // Set by the handle, possibly from another thread; checked before every callback.
    std::atomic_bool cancelled = false;
    // The collection's change counter at the last delivery, -1 before the first one.
    // Only the polling thread touches it.
    qint64 deliveredCounter = -1;
};

// The live watches of one store. Handles cancel their watch when destroyed, from any
// thread, and may outlive the registry.
class StoreWatchRegistry : public std::enable_shared_from_this<StoreWatchRegistry>
{
public:
    std::unique_ptr<WatchHandle> addStored(const QString &collection, StoreWatch::StoredChangeCallback onChange,
                                           StoreWatch::ErrorCallback onError);
    std::unique_ptr<WatchHandle> addSignal(const QString &collection, StoreWatch::SignalCallback onChange,
                                           StoreWatch::ErrorCallback onError);
    std::unique_ptr<WatchHandle> addDocuments(const QString &collection, StoreWatch::DocumentsCallback onChange,
                                              StoreWatch::ErrorCallback onError);
    void cancel(quint64 id);
    // Registration order, so that watches are served first come, first served.
    QList<std::shared_ptr<StoreWatch>> active() const;

private:
    // A watch of the kind whose callback `kind` points to.
    template<class Callback>
    std::unique_ptr<WatchHandle> add(const QString &collection, Callback StoreWatch::*kind, Callback onChange,
                                     StoreWatch::ErrorCallback onError);

    mutable QMutex m_mutex;
    QMap<quint64, std::shared_ptr<StoreWatch>> m_watches;
    quint64 m_nextId = 1;
};

} // namespace vantora
