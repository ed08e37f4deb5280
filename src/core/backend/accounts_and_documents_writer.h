#pragma once

#include "core/backend/document_store.h"
#include "core/backend/new_account.h"

namespace vantora {

// Writes new accounts together with documents in one transaction: all of them, or none
// when any fails (an address already in use, a document that must be new but exists).
// Seeding a school uses it, so that a run killed or failing part-way leaves nothing
// behind and can simply run again. Synchronous; throws BackendError.
class AccountsAndDocumentsWriter
{
public:
    virtual ~AccountsAndDocumentsWriter() = default;

    virtual void commit(const AccountWrites &accounts, const WriteBatch &documents) = 0;
    void commit(const QList<NewAccount> &accounts, const WriteBatch &documents)
    {
        commit(AccountWrites{accounts, {}, {}}, documents);
    }
};

} // namespace vantora
