#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vantora {

struct AuthUser
{
    QString uid;
    QString email;
    friend bool operator==(const AuthUser &, const AuthUser &) = default;
};

// An account as stored: for moving a school between backends with its sign-ins intact.
struct AccountRecord
{
    QString uid;
    QString email;
    QByteArray passwordHash; // Argon2id, libsodium's string form
    qint64 createdAt = 0;    // milliseconds since 1970
    friend bool operator==(const AccountRecord &, const AccountRecord &) = default;
};

// Sign-in accounts. Synchronous; every method throws BackendError on failure.
class Accounts
{
public:
    using UserListener = std::function<void(const std::optional<AuthUser> &)>;

    virtual ~Accounts() = default;

    // Returns the new account's user.
    virtual AuthUser createAccount(const QString &email, const QString &password) = 0;
    virtual AuthUser signIn(const QString &email, const QString &password) = 0;
    virtual void signOut() = 0;
    // The signed-in user of this profile, kept across restarts of the program.
    virtual std::optional<AuthUser> currentUser() = 0;
    // Deletes the account; signs it out when it is the current user.
    virtual void deleteAccount(const QString &uid) = 0;
    // The account with this address, compared without regard to letter case.
    virtual std::optional<AuthUser> findByEmail(const QString &email) = 0;

    // Called after every change of the current user; returns an id for removeUserListener.
    virtual int addUserListener(UserListener listener) = 0;
    virtual void removeUserListener(int id) = 0;

    // Every account, ordered by uid.
    virtual QList<AccountRecord> accountRecords() = 0;
    // Stores accounts exactly as given, all or none; fails when a uid or address is taken.
    virtual void addAccountRecords(const QList<AccountRecord> &records) = 0;
};

} // namespace vantora
