#pragma once

#include "core/backend/document_store.h"

#include <QHash>
#include <QSet>

namespace vantora {

// The documents changed since the source was last asked.
struct DocumentChangeLog
{
    // By collection path.
    QHash<QString, QSet<QString>> ids;
    // Collections of which some changes are not known one by one.
    QSet<QString> unknown;
    // Nothing is known one by one: every collection may have changed.
    bool allUnknown = false;

    bool touches(const QString &collection) const
    {
        return allUnknown || unknown.contains(collection) || ids.contains(collection);
    }
};

// What a store tells its watch poller: whether anything may have changed, a counter per
// collection that moves with every change, the collection's documents as stored, and
// which documents changed.
class StoreWatchSource
{
public:
    virtual ~StoreWatchSource() = default;

    // True when a watched collection may have changed since the last call. Throws
    // BackendError when the store cannot be reached at all.
    virtual bool consumeChangeSignal() = 0;
    // Throws BackendError when it cannot be read.
    virtual qint64 changeCounter(const QString &collection) = 0;
    virtual QList<StoredDocument> readStoredCollection(const QString &collection) = 0;
    // The documents changed since the last call; asked after every change signal, so
    // that what a source keeps stays small. Throws BackendError when it cannot be read.
    virtual DocumentChangeLog takeChangedDocuments() = 0;
};

} // namespace vantora
