#pragma once

#include "core/backend/accounts_and_documents_writer.h"
#include "core/backend/store_use_lock.h"

#include <memory>

namespace vantora {

class SqliteConnection;

// Accounts and documents live in the same SQLite file, so one transaction covers both.
class SqliteAccountsAndDocumentsWriter : public AccountsAndDocumentsWriter
{
public:
    explicit SqliteAccountsAndDocumentsWriter(const QString &databasePath);
    ~SqliteAccountsAndDocumentsWriter() override;

    void commit(const AccountWrites &accounts, const WriteBatch &documents) override;
    using AccountsAndDocumentsWriter::commit;

private:
    StoreUseLock m_useLock;
    std::unique_ptr<SqliteConnection> m_connection;
};

} // namespace vantora
