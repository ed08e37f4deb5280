#pragma once

#include "core/backend/accounts_base.h"

#include <memory>

namespace vantora {

class SqliteConnection;
class SqliteStoreFile;

// Accounts kept in the tables "accounts", "sign_in_tokens" and "account_records" of
// the store's SQLite file. The current user is remembered by a token in the profile folder, so it survives
// a restart and is shared by every instance opened on the same files.
class SqliteAccounts : public AccountsBase
{
public:
    SqliteAccounts(const QString &databasePath, const QString &profileDirectory);
    // Shares the file with the backend's other components.
    SqliteAccounts(std::shared_ptr<SqliteStoreFile> file, const QString &profileDirectory);
    ~SqliteAccounts() override;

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
    void insertToken(const QByteArray &digest, const QString &uid, qint64 createdAt);

    std::shared_ptr<SqliteStoreFile> m_file;
    SqliteConnection *m_connection;
};

} // namespace vantora
