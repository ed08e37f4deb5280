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
struct AccountRow
{
    QString uid;
    QString email;
    QByteArray passwordHash; // Argon2id, libsodium's string form
    qint64 createdAt = 0;    // milliseconds since 1970
    QString recordPath;      // the record it is tied to (linkRecord), or empty
    friend bool operator==(const AccountRow &, const AccountRow &) = default;
};

// Sign-in accounts. Synchronous; every method throws BackendError on failure.
class Accounts
{
public:
    using UserListener = std::function<void(const std::optional<AuthUser> &)>;

    virtual ~Accounts() = default;

    // Returns the new account's user.
    virtual AuthUser createAccount(const QString &email, const QString &password) = 0;
    // Gives the account a new password and ends every sign-in of it, remembered ones
    // included, so that from now on only the new password gets in.
    virtual void setPassword(const QString &uid, const QString &password) = 0;
    virtual AuthUser signIn(const QString &email, const QString &password) = 0;
    virtual void signOut() = 0;
    // The signed-in user of this profile, kept across restarts of the program.
    virtual std::optional<AuthUser> currentUser() = 0;
    // Deletes the account; signs it out when it is the current user.
    virtual void deleteAccount(const QString &uid) = 0;
    // The account with this address, compared without regard to letter case.
    virtual std::optional<AuthUser> findByEmail(const QString &email) = 0;

    // The record an account was made for: the path of the document it signs in for,
    // such as "Teacher/<id>". The tie is kept with the account, not in the document, so
    // that it holds after the document's e-mail address has been changed. An account has
    // at most one record and a record at most one account; deleting the account removes
    // its tie.
    //
    // Ties the account to the record, replacing an earlier tie of either. Throws when
    // there is no account with this uid.
    virtual void linkRecord(const QString &uid, const QString &recordPath) = 0;
    // The account tied to the record, if any.
    virtual std::optional<AuthUser> findByRecord(const QString &recordPath) = 0;
    // The record the account is tied to, if any.
    virtual std::optional<QString> recordOf(const QString &uid) = 0;

    // Called after every change of the current user; returns an id for removeUserListener.
    virtual int addUserListener(UserListener listener) = 0;
    virtual void removeUserListener(int id) = 0;

    // Every account, ordered by uid.
    virtual QList<AccountRow> accountRows() = 0;
    // Stores accounts exactly as given, ties included, all or none; fails when a uid or
    // address is taken.
    virtual void addAccountRows(const QList<AccountRow> &rows) = 0;
};

} // namespace vantora
