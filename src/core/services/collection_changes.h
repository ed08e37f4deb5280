#pragma once

#include "core/backend/document_store.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

namespace vantora {

class BackendApp;

// Tells that one of some collections changed, by this program, another program or another
// machine: changed() after each change, failed() when the store cannot be read. Carries
// no documents; a page reads again what it shows. Lives on the thread that created it.
class CollectionChanges : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    // Follows these collections of the app too; safe from any thread. A collection that
    // can't be watched is reported through failed().
    void watch(BackendApp &app, const QStringList &collections);

Q_SIGNALS:
    void changed();
    void failed(const QString &message);

private:
    std::mutex m_watchesMutex;
    std::vector<std::unique_ptr<WatchHandle>> m_watches;
};

} // namespace vantora
