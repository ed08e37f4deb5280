#pragma once

#include "core/backend/accounts.h"
#include "core/backend/account_session_file.h"
#include "core/backend/sqlite_account_rows.h"
#include "core/backend/store_use_lock.h"

#include <QMap>

#include <memory>
#include <mutex>

namespace vantora {

class SqliteConnection;

// Accounts kept in the tables "accounts", "sign_in_tokens" and "account_records" of
// the store's SQLite file. Passwords are kept as Argon2id hashes only. The current user is remembered by a
// token in the profile folder, so it survives a restart and is shared by every instance
// opened on the same files. Safe to use from several threads.
//
// Listeners hear about changes made through this instance: every successful sign-in,
// and every sign-out or deletion that ends a sign-in.
class SqliteAccounts : public Accounts
{
public:
    SqliteAccounts(const QString &databasePath, const QString &profileDirectory);
    ~SqliteAccounts() override;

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

private:
    std::optional<SqliteAccountRows::Stored> lookUp(const QString &email);
    std::optional<AuthUser> userForToken(const QByteArray &token);
    void forgetToken(const QByteArray &token);
    void notify(const std::optional<AuthUser> &user);

    std::mutex m_storeMutex; // guards m_connection and the session file
    StoreUseLock m_useLock;
    std::unique_ptr<SqliteConnection> m_connection;
    AccountSessionFile m_sessionFile;

    std::mutex m_listenerMutex;
    QMap<int, UserListener> m_listeners;
    int m_nextListenerId = 1;
};

} // namespace vantora
