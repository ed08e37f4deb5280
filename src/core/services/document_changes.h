#pragma once

#include "core/backend/document_store.h"

#include <QObject>
#include <QString>

#include <memory>
#include <mutex>

namespace vantora {

class BackendApp;

// Tells which documents of one collection changed, by this program, another program or
// another machine: changed() with their identifiers, or with `unknown` set when the
// store could not name them all (the page then reads everything again); failed() when
// the store cannot be read. Lives on the thread that created it.
class DocumentChanges : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    // Follows that collection of the app; safe from any thread. A collection that can't be
    // watched is reported through failed().
    void watch(BackendApp &app, const QString &collection);

Q_SIGNALS:
    void changed(const vantora::ChangedDocuments &changes);
    void failed(const QString &message);

private:
    std::mutex m_watchMutex;
    std::unique_ptr<WatchHandle> m_watch;
};

} // namespace vantora
