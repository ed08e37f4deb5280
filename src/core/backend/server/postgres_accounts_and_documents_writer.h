#pragma once

#include "core/backend/accounts_and_documents_writer.h"

#include <memory>

namespace vantora {

class PostgresConnection;

// Accounts and documents in one transaction on the school's server. It shares its
// connection with the store: use it on the backend's worker only.
class PostgresAccountsAndDocumentsWriter : public AccountsAndDocumentsWriter
{
public:
    explicit PostgresAccountsAndDocumentsWriter(std::shared_ptr<PostgresConnection> connection);
    ~PostgresAccountsAndDocumentsWriter() override;

    void commit(const AccountWrites &accounts, const WriteBatch &documents) override;
    using AccountsAndDocumentsWriter::commit;

private:
    std::shared_ptr<PostgresConnection> m_connection;
};

} // namespace vantora
