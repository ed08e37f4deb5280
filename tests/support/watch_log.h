#pragma once

#include "core/backend/document_store.h"
#include "support/document_ids.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

#include <functional>
#include <memory>

namespace vantora::test {

// Records every delivery of one watch.
struct WatchLog
{
    QList<QList<Document>> deliveries;
    QStringList errors;

    std::unique_ptr<WatchHandle> watch(DocumentStore &store, const QString &collection)
    {
        return store.watch(
            collection, [this](const QList<Document> &documents) { deliveries.append(documents); },
            [this](const QString &message) { errors.append(message); });
    }
    QStringList lastIds() const { return deliveries.isEmpty() ? QStringList() : idsOf(deliveries.last()); }
};

// Polls until done() holds: another connection's change reaches the server's listener a
// moment after its commit. The embedded store sees it at the first poll.
inline bool pollUntil(DocumentStore &store, const std::function<bool()> &done, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        store.pollWatches();
        if (done())
            return true;
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(5);
    }
}

// Polls for a while; for checking that nothing is delivered.
inline void pollFor(DocumentStore &store, int milliseconds)
{
    pollUntil(store, [] { return false; }, milliseconds);
}

} // namespace vantora::test
