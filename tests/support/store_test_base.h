#pragma once

#include "core/backend/document_store.h"
#include "support/store_fixture.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

namespace vantora::test {

// What the store tests share: a fresh store of the case's backend in a fresh folder.
// Each test's init() makes sure a server row has its server, then calls openStore().
class StoreTestBase : public QObject
{
protected:
    // False when no folder could be made.
    bool openStore(BackendKind backend);
    void closeStore();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<StoreFixture> m_fixture;
    std::unique_ptr<DocumentStore> m_store;
};

} // namespace vantora::test
