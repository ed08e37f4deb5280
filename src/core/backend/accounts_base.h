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
// and every sign-out, deletion or new password that ends a sign-in.
class AccountsBase : public Accounts
{
public:
    explicit AccountsBase(const QString &profileDirectory);

    AuthUser createAccount(const QString &email, const QString &password) override;
    void setPassword(const QString &uid, const QString &password) override;
    AuthUser signIn(const QString &email, const QString &password) override;
    void signOut() override;
    std::optional<AuthUser> currentUser() override;
    void deleteAccount(const QString &uid) override;
    std::optional<AuthUser> findByEmail(const QString &email) override;
    void linkRecord(const QString &uid, const QString &recordPath) override;
    std::optional<AuthUser> findByRecord(const QString &recordPath) override;
    std::optional<QString> recordOf(const QString &uid) override;

    int addUserListener(UserListener listener) override;
    void removeUserListener(int id) override;

    QList<AccountRow> accountRows() override;
    void addAccountRows(const QList<AccountRow> &rows) override;

    // The digest of this profile's remembered sign-in, or empty: what proves the sign-in
    // to the school's server in a write of accounts and documents.
    QByteArray signInDigest();

protected:
    struct StoredAccount
    {
        AuthUser user;
        QByteArray passwordHash;
    };

    // Checks the password of the address and, when it is the account's, stores the
    // digest of token as a sign-in in place of the one this profile remembered, and
    // writes token into the profile (sessionFile()); nullopt, with nothing changed, for a
    // wrong address or password. Called without the lock: it takes storeMutex() itself,
    // and holds it neither while the password is hashed.
    virtual std::optional<AuthUser> checkAndRemember(const QString &emailKey, const QString &password,
                                                     const QByteArray &token) = 0;

    // The rows; called one at a time, with storeMutex() held, inside inTransaction()
    // where they write.
    virtual void inTransaction(const std::function<void()> &work) = 0;
    // The hash may be left empty by a backend that never hands it out.
    virtual std::optional<StoredAccount> lookUp(const QString &emailKey) = 0;
    virtual void insertAccount(const AccountRow &row, const QString &emailKey) = 0;
    // Replaces the hash and removes every sign-in token of the account; throws
    // BackendError when there is no such account.
    virtual void replacePasswordHash(const QString &uid, const QByteArray &passwordHash) = 0;
    virtual std::optional<AuthUser> userForDigest(const QByteArray &digest) = 0;
    virtual void forgetDigest(const QByteArray &digest) = 0;
    // Removes the account, its sign-in tokens and its tie; false when there was none.
    virtual bool removeAccount(const QString &uid) = 0;
    // Every account, ties included, ordered by uid.
    virtual QList<AccountRow> readAccountRows() = 0;
    // Removes the ties of the account and of the record, then ties the two; false, with
    // nothing tied, when there is no such account.
    virtual bool tieRecord(const QString &uid, const QString &recordPath) = 0;
    virtual std::optional<AuthUser> userOfRecord(const QString &recordPath) = 0;
    virtual std::optional<QString> recordOfAccount(const QString &uid) = 0;

    std::mutex &storeMutex() { return m_storeMutex; }
    AccountSessionFile &sessionFile() { return m_sessionFile; }
    // The digest of this profile's remembered sign-in, or empty; with storeMutex() held.
    QByteArray rememberedDigest();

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
