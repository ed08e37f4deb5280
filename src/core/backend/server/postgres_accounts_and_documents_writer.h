#pragma once

#include "core/backend/accounts_and_documents_writer.h"

#include <QByteArray>

#include <functional>
#include <memory>

namespace vantora {

class PostgresConnection;

// Accounts and documents in one transaction on the school's server. It shares its
// connection with the store: use it on the backend's worker only.
class PostgresAccountsAndDocumentsWriter : public AccountsAndDocumentsWriter
{
public:
    // `callerDigest` gives the digest of this machine's sign-in, which the server asks of
    // a staff computer before it removes an account.
    explicit PostgresAccountsAndDocumentsWriter(std::shared_ptr<PostgresConnection> connection,
                                                std::function<QByteArray()> callerDigest = {});
    ~PostgresAccountsAndDocumentsWriter() override;

    void commit(const AccountWrites &accounts, const WriteBatch &documents) override;
    using AccountsAndDocumentsWriter::commit;

private:
    std::shared_ptr<PostgresConnection> m_connection;
    std::function<QByteArray()> m_callerDigest;
};

} // namespace vantora
