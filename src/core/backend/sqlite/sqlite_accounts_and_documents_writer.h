#pragma once

#include "core/backend/accounts_and_documents_writer.h"

#include <memory>

namespace vantora {

class SqliteConnection;
class SqliteStoreFile;

// Accounts and documents live in the same SQLite file, so one transaction covers both.
class SqliteAccountsAndDocumentsWriter : public AccountsAndDocumentsWriter
{
public:
    explicit SqliteAccountsAndDocumentsWriter(const QString &databasePath);
    // Shares the file with the backend's other components.
    explicit SqliteAccountsAndDocumentsWriter(std::shared_ptr<SqliteStoreFile> file);
    ~SqliteAccountsAndDocumentsWriter() override;

    void commit(const AccountWrites &accounts, const WriteBatch &documents) override;
    using AccountsAndDocumentsWriter::commit;

private:
    std::shared_ptr<SqliteStoreFile> m_file;
    SqliteConnection *m_connection;
};

} // namespace vantora
