/*
 * Opens folder, fixture and store in that order and closes them in reverse, since each rests on
 * the one before.
 */
#include "support/store_test_base.h"

namespace vantora::test {

bool StoreTestBase::openStore(BackendKind backend)
{
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid())
        return false;
    m_fixture = StoreFixture::create(backend, m_dir->path());
    m_store = m_fixture->open();
    return true;
}

void StoreTestBase::closeStore()
{
    m_store.reset();
    m_fixture.reset();
    m_dir.reset();
}

} // namespace vantora::test
