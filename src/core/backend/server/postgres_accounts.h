#pragma once

#include "core/backend/accounts_base.h"

#include <memory>

namespace vantora {

class PostgresConnection;

// Accounts in the server's tables "accounts", "sign_in_tokens" and "account_records":
// the same Argon2id hashes and token digests as the embedded store, so every staff
// machine signs in against the same accounts while each remembers its own sign-in in
// its profile folder. Everything goes through the owner's account functions
// (postgres_privileges.h), which staff computers may call but whose tables they cannot
// read: no hash or sign-in token ever reaches a staff computer. Only moving a school
// (accountRows) reads the tables, as their owner.
// It shares its connection with the store: use it on the backend's worker only.
class PostgresAccounts : public AccountsBase
{
public:
    PostgresAccounts(std::shared_ptr<PostgresConnection> connection, const QString &profileDirectory);
    ~PostgresAccounts() override;

protected:
    std::optional<AuthUser> checkAndRemember(const QString &emailKey, const QString &password,
                                             const QByteArray &token) override;
    void inTransaction(const std::function<void()> &work) override;
    std::optional<StoredAccount> lookUp(const QString &emailKey) override;
    void insertAccount(const AccountRow &row, const QString &emailKey) override;
    void replacePasswordHash(const QString &uid, const QByteArray &passwordHash) override;
    std::optional<AuthUser> userForDigest(const QByteArray &digest) override;
    void forgetDigest(const QByteArray &digest) override;
    bool removeAccount(const QString &uid) override;
    QList<AccountRow> readAccountRows() override;
    bool tieRecord(const QString &uid, const QString &recordPath) override;
    std::optional<AuthUser> userOfRecord(const QString &recordPath) override;
    std::optional<QString> recordOfAccount(const QString &uid) override;

private:
    std::shared_ptr<PostgresConnection> m_connection;
};

} // namespace vantora
