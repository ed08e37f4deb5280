#pragma once

#include "core/backend/accounts.h"

#include <QByteArray>

namespace vantora {

// An account ready to be written: address checked, password already hashed. Hashing is
// the slow part of creating an account, so it happens before any lock is taken.
struct NewAccount
{
    AuthUser user;
    QByteArray passwordHash;
    QString recordPath; // the document the account signs in for ("Teacher/<id>"), if any
};

// An existing account's new password, already hashed; writing it ends the account's
// sign-ins, as Accounts::setPassword does.
struct PasswordChange
{
    QString uid;
    QByteArray passwordHash;
};

// An account to delete, only while it is still tied to that record; the write fails
// otherwise, so that an account given to another record meanwhile is kept.
struct AccountRemoval
{
    QString uid;
    QString recordPath;
};

// The account rows one atomic write creates, changes and deletes.
struct AccountWrites
{
    QList<NewAccount> created;
    QList<PasswordChange> newPasswords;
    QList<AccountRemoval> removed;
};

// Throws BackendError for a badly formatted address or an empty password; writes nothing.
NewAccount prepareNewAccount(const QString &email, const QString &password, const QString &recordPath = {});
// An account that starts with the initial account password the school's server keeps
// (no hash: the server gives it its own). Throws BackendError for a badly formatted
// address; writes nothing.
NewAccount prepareServerInitialAccount(const QString &email, const QString &recordPath = {});
// Throws BackendError for an empty password; writes nothing.
PasswordChange preparePasswordChange(const QString &uid, const QString &password);

} // namespace vantora
