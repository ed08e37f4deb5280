#pragma once

#include "core/backend/document_store.h"

namespace vantora {

// What a store tells its watch poller: whether anything may have changed, a counter per
// collection that moves with every change, and the collection's documents as stored.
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
};

} // namespace vantora
