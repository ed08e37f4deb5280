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

// Throws BackendError for a badly formatted address or an empty password; writes nothing.
NewAccount prepareNewAccount(const QString &email, const QString &password, const QString &recordPath = {});

} // namespace vantora
