#pragma once

#include "core/backend/account_session_file.h"
#include "core/backend/accounts.h"

#include <QMap>

#include <mutex>

namespace vantora {

// What every accounts implementation shares: the rules for addresses and passwords,
// Argon2id hashing, the one error text for a failed sign-in, the sign-in token kept in
// the profile folder with only its hash stored, and the listeners. Subclasses store the
// rows. Passwords are kept as hashes only. Safe to use from several threads.
//
// Listeners hear about changes made through this instance: every successful sign-in,
// and every sign-out or deletion that ends a sign-in.
class StoredAccounts : public Accounts
{
public:
    explicit StoredAccounts(const QString &profileDirectory);

    AuthUser createAccount(const QString &email, const QString &password) override;
    AuthUser signIn(const QString &email, const QString &password) override;
    void signOut() override;
    std::optional<AuthUser> currentUser() override;
    void deleteAccount(const QString &uid) override;
    std::optional<AuthUser> findByEmail(const QString &email) override;

    int addUserListener(UserListener listener) override;
    void removeUserListener(int id) override;

    QList<AccountRecord> accountRecords() override;
    void addAccountRecords(const QList<AccountRecord> &records) override;

protected:
    struct StoredAccount
    {
        AuthUser user;
        QByteArray passwordHash;
    };

    // The rows; called one at a time, inside inTransaction() where they write.
    virtual void inTransaction(const std::function<void()> &work) = 0;
    virtual std::optional<StoredAccount> lookUp(const QString &emailKey) = 0;
    virtual void insertAccount(const AccountRecord &record, const QString &emailKey) = 0;
    virtual void insertToken(const QByteArray &digest, const QString &uid, qint64 createdAt) = 0;
    virtual std::optional<AuthUser> userForDigest(const QByteArray &digest) = 0;
    virtual void forgetDigest(const QByteArray &digest) = 0;
    // Removes the account and its sign-in tokens; false when there was none.
    virtual bool removeAccount(const QString &uid) = 0;
    virtual QList<AccountRecord> readAccountRecords() = 0;

private:
    std::optional<StoredAccount> lookUpAddress(const QString &email);
    std::optional<AuthUser> userForToken(const QByteArray &token);
    void notify(const std::optional<AuthUser> &user);

    std::mutex m_storeMutex; // guards the rows and the session file
    AccountSessionFile m_sessionFile;

    std::mutex m_listenerMutex;
    QMap<int, UserListener> m_listeners;
    int m_nextListenerId = 1;
};

} // namespace vantora
