#pragma once

#include "core/backend/document_store.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace vantora {

// Tells that one of some collections changed, by this program, another program or another
// machine: changed() after each change, failed() when the store cannot be read. Carries
// no documents; a page reads again what it shows. Lives on the thread that created it.
class CollectionChanges : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    // The watches that feed it; cancelled with it.
    void addWatch(std::unique_ptr<WatchHandle> watch) { m_watches.push_back(std::move(watch)); }

Q_SIGNALS:
    void changed();
    void failed(const QString &message);

private:
    std::vector<std::unique_ptr<WatchHandle>> m_watches;
};

} // namespace vantora
