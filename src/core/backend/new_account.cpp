/*
 * Builds the records for account writes without storing anything. Input is checked before
 * PasswordHash::hash runs, so a bad address or empty password fails without the cost of hashing.
 */
#include "core/backend/new_account.h"

#include "core/backend/account_email.h"
#include "core/backend/account_token.h"
#include "core/backend/backend_error.h"
#include "core/backend/password_hash.h"

namespace vantora {

NewAccount prepareNewAccount(const QString &email, const QString &password, const QString &recordPath)
{
    if (!AccountEmail::isWellFormed(email))
        throw BackendError(QStringLiteral("The email address is badly formatted."));
    if (password.isEmpty())
        throw BackendError(QStringLiteral("The password must not be empty."));
    // Every call makes a new uid, so preparing the same address twice gives two different
    // accounts; whether the address is already taken is not checked here.
    return {{newAccountUid(), email}, PasswordHash::hash(password), recordPath};
}

NewAccount prepareServerInitialAccount(const QString &email, const QString &recordPath)
{
    if (!AccountEmail::isWellFormed(email))
        throw BackendError(QStringLiteral("The email address is badly formatted."));
    // The empty hash marks an account whose password the server supplies.
    return {{newAccountUid(), email}, QByteArray(), recordPath};
}

PasswordChange preparePasswordChange(const QString &uid, const QString &password)
{
    if (password.isEmpty())
        throw BackendError(QStringLiteral("The password must not be empty."));
    return {uid, PasswordHash::hash(password)};
}

} // namespace vantora
