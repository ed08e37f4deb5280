#pragma once

#include "core/backend/store_watch_registry.h"

#include <QHash>

namespace vantora {

class StoreWatchSource;

// Delivers watch notifications. The source's change signal makes a poll without any
// change nearly free; otherwise each watched collection's change counter tells whether
// it needs a delivery. A collection is read once per poll however many watch it. Watches
// of changed documents are told from the source's log of them.
class StoreWatchPoller
{
public:
    StoreWatchPoller(StoreWatchSource &source, StoreWatchRegistry &registry)
        : m_source(source), m_registry(registry) {}

    void poll();

private:
    // A collection's documents of one kind, read at most once per poll.
    template<class Row>
    struct Rows
    {
        std::optional<QList<Row>> list;
        QString error;
    };

    struct Snapshot
    {
        qint64 counter = 0;
        QString error; // the counter could not be read
        Rows<StoredDocument> stored;
    };

    bool consumeChangeSignal();
    void serveDocumentWatches(const QList<std::shared_ptr<StoreWatch>> &watches);
    void serve(StoreWatch &watch, QHash<QString, Snapshot> &snapshots);
    Snapshot &snapshotOf(const QString &collection, QHash<QString, Snapshot> &snapshots);
    // The failure of the read, if any.
    QString loadDocuments(const StoreWatch &watch, Snapshot &snapshot);
    static void deliver(StoreWatch &watch, const Snapshot &snapshot);
    void reportError(StoreWatch &watch, const QString &message);

    StoreWatchSource &m_source;
    StoreWatchRegistry &m_registry;
    bool m_retry = false;
    // The failure of the change signal last reported; the same one is reported once.
    QString m_signalError;
};

} // namespace vantora
