/*
 * Carries out the account operations on top of the row methods that subclasses supply. Store
 * access goes through m_storeMutex, which also covers the session file, and row changes made here
 * run inside inTransaction(). Passwords are hashed before the lock is taken, so a slow hash holds
 * up no other thread. The current user is not cached: the token in the session file is digested
 * and looked up each time. Listeners are told after the store lock is released.
 */
#include "core/backend/accounts_base.h"

#include "core/backend/account_email.h"
#include "core/backend/account_token.h"
#include "core/backend/backend_error.h"
#include "core/backend/password_hash.h"
#include "core/backend/private_files.h"

#include <QDateTime>

namespace vantora {

namespace {

const QString badlyFormatted = QStringLiteral("The email address is badly formatted.");
const QString alreadyInUse =
    QStringLiteral("The email address is already in use by another account.");
const QString wrongCredentials = QStringLiteral("The email address or the password is wrong.");

qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

AccountsBase::AccountsBase(const QString &profileDirectory) : m_sessionFile(profileDirectory)
{
    // Comes first because hashing and token generation need libsodium initialised.
    ensureSodium();
    // The folder is the user's choice: only the program's own file in it is made private.
    private_files::refuseSharedFolder(profileDirectory, QStringLiteral("profile folder"));
    private_files::restrictFile(m_sessionFile.path());
}

std::optional<AccountsBase::StoredAccount> AccountsBase::lookUpAddress(const QString &email)
{
    return lookUp(AccountEmail::lookupKey(email));
}

std::optional<AuthUser> AccountsBase::userForToken(const QByteArray &token)
{
    return userForDigest(SignInToken::digest(token));
}

AuthUser AccountsBase::createAccount(const QString &email, const QString &password)
{
    if (!AccountEmail::isWellFormed(email))
        throw BackendError(badlyFormatted);
    if (password.isEmpty())
        throw BackendError(QStringLiteral("The password must not be empty."));
    {
        // The lock is dropped again before hashing, so this early answer is provisional and the
        // check is repeated before the insert.
        const std::lock_guard lock(m_storeMutex);
        if (lookUpAddress(email)) // refuse early, before the costly hashing
            throw BackendError(alreadyInUse);
    }
    const AccountRow row{newAccountUid(), email, PasswordHash::hash(password), now(), QString()};

    const std::lock_guard lock(m_storeMutex);
    // Another thread may have taken the address while the password was hashed, so it is looked up
    // again under the same lock as the insert. Throwing inside the work abandons the transaction.
    inTransaction([&] {
        if (lookUpAddress(email))
            throw BackendError(alreadyInUse);
        insertAccount(row, AccountEmail::lookupKey(email));
    });
    return {row.uid, row.email};
}

void AccountsBase::setPassword(const QString &uid, const QString &password)
{
    if (password.isEmpty())
        throw BackendError(QStringLiteral("The password must not be empty."));
    const QByteArray passwordHash = PasswordHash::hash(password);
    bool endedCurrent = false;
    {
        const std::lock_guard lock(m_storeMutex);
        const auto token = m_sessionFile.read();
        // Must be resolved before the hash is replaced: that step removes the account's sign-in
        // tokens, after which this token would no longer lead to a user.
        const auto current = token ? userForToken(*token) : std::nullopt;
        inTransaction([&] { replacePasswordHash(uid, passwordHash); });
        endedCurrent = current && current->uid == uid;
        // Reached only when the transaction went through; if it throws, the profile keeps its
        // token. Changing another account's password leaves this profile's session file alone.
        if (endedCurrent)
            m_sessionFile.remove();
    }
    if (endedCurrent)
        notify(std::nullopt);
}

AuthUser AccountsBase::signIn(const QString &email, const QString &password)
{
    if (!AccountEmail::isWellFormed(email))
        throw BackendError(badlyFormatted);
    // The subclass takes the store lock itself, so it must not be held here: std::mutex is not
    // recursive. An empty result stands for an unknown address as well as a wrong password, and
    // both give the same error text.
    const std::optional<AuthUser> user =
        checkAndRemember(AccountEmail::lookupKey(email), password, SignInToken::generate());
    if (!user)
        throw BackendError(wrongCredentials);
    notify(*user);
    return *user;
}

QByteArray AccountsBase::signInDigest()
{
    const std::lock_guard lock(m_storeMutex);
    return rememberedDigest();
}

// Expects the caller to hold the store lock. Code that already holds it must call this and not
// signInDigest(), which would lock the mutex a second time.
QByteArray AccountsBase::rememberedDigest()
{
    const auto token = m_sessionFile.read();
    return token ? SignInToken::digest(*token) : QByteArray();
}

void AccountsBase::signOut()
{
    bool endedSignIn = false;
    {
        const std::lock_guard lock(m_storeMutex);
        if (const auto token = m_sessionFile.read()) {
            // Asked before the digest is forgotten, since afterwards no token would match. A token
            // whose sign-in was already ended elsewhere gives false, so its file is removed but
            // listeners hear nothing.
            endedSignIn = userForToken(*token).has_value();
            forgetDigest(SignInToken::digest(*token));
        }
        m_sessionFile.remove();
    }
    if (endedSignIn)
        notify(std::nullopt);
}

std::optional<AuthUser> AccountsBase::currentUser()
{
    const std::lock_guard lock(m_storeMutex);
    const auto token = m_sessionFile.read();
    return token ? userForToken(*token) : std::nullopt;
}

void AccountsBase::deleteAccount(const QString &uid)
{
    bool wasCurrent = false;
    {
        const std::lock_guard lock(m_storeMutex);
        const auto token = m_sessionFile.read();
        // Taken before the removal, which also deletes the account's tokens and would make the
        // current user impossible to recognise.
        const auto current = token ? userForToken(*token) : std::nullopt;

        inTransaction([&] {
            if (!removeAccount(uid))
                throw BackendError(QStringLiteral("There is no account with the id %1.").arg(uid));
        });

        wasCurrent = current && current->uid == uid;
        if (wasCurrent)
            m_sessionFile.remove();
    }
    // Outside the lock, so that a listener may call back into this object, for example
    // currentUser(), without deadlocking.
    if (wasCurrent)
        notify(std::nullopt);
}

std::optional<AuthUser> AccountsBase::findByEmail(const QString &email)
{
    const std::lock_guard lock(m_storeMutex);
    const auto account = lookUpAddress(email);
    return account ? std::optional(account->user) : std::nullopt;
}

void AccountsBase::linkRecord(const QString &uid, const QString &recordPath)
{
    const std::lock_guard lock(m_storeMutex);
    inTransaction([&] {
        if (!tieRecord(uid, recordPath))
            throw BackendError(QStringLiteral("There is no account with the id %1.").arg(uid));
    });
}

std::optional<AuthUser> AccountsBase::findByRecord(const QString &recordPath)
{
    const std::lock_guard lock(m_storeMutex);
    return userOfRecord(recordPath);
}

std::optional<QString> AccountsBase::recordOf(const QString &uid)
{
    const std::lock_guard lock(m_storeMutex);
    return recordOfAccount(uid);
}

QList<AccountRow> AccountsBase::accountRows()
{
    const std::lock_guard lock(m_storeMutex);
    return readAccountRows();
}

void AccountsBase::addAccountRows(const QList<AccountRow> &rows)
{
    const std::lock_guard lock(m_storeMutex);
    // One transaction spans the whole list: if the third of five rows has a taken address, the
    // first two are undone as well. A row with an empty recordPath is inserted without a tie.
    inTransaction([&] {
        for (const AccountRow &row : rows) {
            if (lookUpAddress(row.email))
                throw BackendError(QStringLiteral("The address %1 already has an account.").arg(row.email));
            insertAccount(row, AccountEmail::lookupKey(row.email));
            if (!row.recordPath.isEmpty() && !tieRecord(row.uid, row.recordPath))
                throw BackendError(QStringLiteral("There is no account with the id %1.").arg(row.uid));
        }
    });
}

int AccountsBase::addUserListener(UserListener listener)
{
    const std::lock_guard lock(m_listenerMutex);
    // Ids count up from 1 and are not reused after a removal, so a stale id cannot remove a later
    // listener.
    const int id = m_nextListenerId++;
    m_listeners.insert(id, std::move(listener));
    return id;
}

void AccountsBase::removeUserListener(int id)
{
    const std::lock_guard lock(m_listenerMutex);
    m_listeners.remove(id);
}

void AccountsBase::notify(const std::optional<AuthUser> &user)
{
    QList<UserListener> listeners;
    {
        const std::lock_guard lock(m_listenerMutex);
        // Copied so that the calls run without the lock and a listener may add or remove
        // listeners. The copy is in ascending id order, which is registration order. A listener
        // removed by another thread meanwhile can still receive this one call.
        listeners = m_listeners.values();
    }
    for (const UserListener &listener : listeners)
        listener(user);
}

} // namespace vantora
