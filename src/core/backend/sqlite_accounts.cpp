/*
 * Creates accounts, signs users in and out, and links accounts to records in the store's database.
 * A sign-in lives in two places, the token in the profile's session file and its digest in
 * sign_in_tokens, and both must match for currentUser() to name a user. Methods touch the database
 * and the session file under m_storeMutex, while passwords are hashed and checked outside it.
 * Those that change who is signed in release the mutex first and then call notify().
 */
#include "core/backend/sqlite_accounts.h"

#include "core/backend/account_email.h"
#include "core/backend/account_token.h"
#include "core/backend/backend_error.h"
#include "core/backend/password_hash.h"
#include "core/backend/private_files.h"
#include "core/backend/sqlite_connection.h"
#include "core/backend/store_opening.h"

#include <QDateTime>

#include <sqlite3.h>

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

// The use lock is declared before the connection, so it is taken before the database opens and
// released only after the connection is destroyed.
SqliteAccounts::SqliteAccounts(const QString &databasePath, const QString &profileDirectory)
    : m_useLock(databasePath, StoreUseLock::Mode::Shared),
      m_connection(openStoreConnection(databasePath)),
      m_sessionFile(profileDirectory)
{
    ensureSodium();
    private_files::restrictTree(profileDirectory);
}

SqliteAccounts::~SqliteAccounts() = default;

AuthUser SqliteAccounts::createAccount(const QString &email, const QString &password)
{
    if (!AccountEmail::isWellFormed(email))
        throw BackendError(badlyFormatted);
    {
        // This scope ends before prepareNewAccount() so that other threads can use the store
        // during the hashing.
        const std::lock_guard lock(m_storeMutex);
        if (lookUp(email)) // refuse early, before the costly hashing
            throw BackendError(alreadyInUse);
    }
    const NewAccount account = prepareNewAccount(email, password);

    const std::lock_guard lock(m_storeMutex);
    SqliteTransaction transaction(*m_connection);
    SqliteAccountRows(*m_connection).insert(account);
    transaction.commit();
    return account.user;
}

void SqliteAccounts::setPassword(const QString &uid, const QString &password)
{
    if (password.isEmpty())
        throw BackendError(QStringLiteral("The password must not be empty."));
    const QByteArray passwordHash = PasswordHash::hash(password);
    bool endedCurrent = false;
    {
        const std::lock_guard lock(m_storeMutex);
        const auto token = m_sessionFile.read();
        const auto current = token ? userForToken(*token) : std::nullopt;
        SqliteTransaction transaction(*m_connection);
        SqliteAccountRows(*m_connection).replacePassword(uid, passwordHash);
        transaction.commit();
        // Only this profile's sign-in is ended here, and only when it belongs to the account whose
        // password changed; setting another account's password leaves the session file alone.
        endedCurrent = current && current->uid == uid;
        if (endedCurrent)
            m_sessionFile.remove();
    }
    if (endedCurrent)
        notify(std::nullopt);
}

AuthUser SqliteAccounts::signIn(const QString &email, const QString &password)
{
    if (!AccountEmail::isWellFormed(email))
        throw BackendError(badlyFormatted);
    std::optional<SqliteAccountRows::Stored> account;
    {
        const std::lock_guard lock(m_storeMutex);
        account = lookUp(email);
    }
    // An unknown address is checked against a decoy so that it takes as long to refuse.
    const bool passwordMatches =
        PasswordHash::verify(account ? account->passwordHash : PasswordHash::decoy(), password);
    if (!account || !passwordMatches)
        throw BackendError(wrongCredentials);

    // Made only once the password has matched. The file gets the token itself, the table only its
    // digest.
    const QByteArray token = SignInToken::generate();
    {
        const std::lock_guard lock(m_storeMutex);
        SqliteTransaction transaction(*m_connection);
        // Dropping the former token in the same transaction means that a repeated sign-in from
        // this profile leaves no old row behind.
        if (const auto previous = m_sessionFile.read())
            forgetToken(*previous);
        m_connection->prepare("INSERT INTO sign_in_tokens (token_hash, uid, created_at)"
                              " VALUES (?, ?, ?)")
            .bindBlob(1, SignInToken::digest(token))
            .bind(2, account->user.uid)
            .bind(3, now())
            .run();
        // Written before the commit: if the write throws, commit() is not reached, so the table
        // does not gain a token that the file lacks.
        m_sessionFile.write(token);
        transaction.commit();
    }
    notify(account->user);
    return account->user;
}

void SqliteAccounts::signOut()
{
    bool endedSignIn = false;
    {
        const std::lock_guard lock(m_storeMutex);
        if (const auto token = m_sessionFile.read()) {
            // Asked before the token is forgotten, since afterwards no row would match. A stale
            // token, whose row is already gone, gives false: listeners hear nothing, but the file
            // is still removed.
            endedSignIn = userForToken(*token).has_value();
            forgetToken(*token);
        }
        m_sessionFile.remove();
    }
    if (endedSignIn)
        notify(std::nullopt);
}

std::optional<AuthUser> SqliteAccounts::currentUser()
{
    const std::lock_guard lock(m_storeMutex);
    // Read from the file on each call, so a sign-in or sign-out by another instance on the same
    // files is seen. A token without a matching row means that nobody is signed in.
    const auto token = m_sessionFile.read();
    return token ? userForToken(*token) : std::nullopt;
}

void SqliteAccounts::deleteAccount(const QString &uid)
{
    bool wasCurrent = false;
    {
        const std::lock_guard lock(m_storeMutex);
        const auto token = m_sessionFile.read();
        // Must come before the deletes: once the token rows are gone, the token matches no account
        // and wasCurrent would stay false.
        const auto current = token ? userForToken(*token) : std::nullopt;

        SqliteTransaction transaction(*m_connection);
        SqliteStatement &exists = m_connection->prepare("SELECT 1 FROM accounts WHERE uid = ?");
        const bool found = exists.bind(1, uid).step();
        // Ends the read before the deletes and before the throw below, so that the statement is
        // not left standing on a row.
        exists.reset();
        if (!found)
            throw BackendError(QStringLiteral("There is no account with the id %1.").arg(uid));
        // Removes every sign-in of the account, those of other profiles included.
        m_connection->prepare("DELETE FROM sign_in_tokens WHERE uid = ?").bind(1, uid).run();
        m_connection->prepare("DELETE FROM accounts WHERE uid = ?").bind(1, uid).run();
        transaction.commit();

        wasCurrent = current && current->uid == uid;
        if (wasCurrent)
            m_sessionFile.remove();
    }
    if (wasCurrent)
        notify(std::nullopt);
}

std::optional<AuthUser> SqliteAccounts::findByEmail(const QString &email)
{
    const std::lock_guard lock(m_storeMutex);
    const auto account = lookUp(email);
    return account ? std::optional(account->user) : std::nullopt;
}

void SqliteAccounts::linkRecord(const QString &uid, const QString &recordPath)
{
    const std::lock_guard lock(m_storeMutex);
    SqliteTransaction transaction(*m_connection);
    SqliteAccountRows(*m_connection).link(uid, recordPath);
    transaction.commit();
}

std::optional<AuthUser> SqliteAccounts::findByRecord(const QString &recordPath)
{
    const std::lock_guard lock(m_storeMutex);
    // The inner join gives no user for a link whose account does not exist.
    SqliteStatement &query = m_connection->prepare(
        "SELECT a.uid, a.email FROM account_records r JOIN accounts a ON a.uid = r.uid WHERE r.record_path = ?");
    query.bind(1, recordPath);
    std::optional<AuthUser> user;
    if (query.step())
        user = AuthUser{query.text(0), query.text(1)};
    query.reset();
    return user;
}

std::optional<QString> SqliteAccounts::recordOf(const QString &uid)
{
    const std::lock_guard lock(m_storeMutex);
    SqliteStatement &query = m_connection->prepare("SELECT record_path FROM account_records WHERE uid = ?");
    query.bind(1, uid);
    std::optional<QString> recordPath;
    if (query.step())
        recordPath = query.text(0);
    query.reset();
    return recordPath;
}

int SqliteAccounts::addUserListener(UserListener listener)
{
    const std::lock_guard lock(m_listenerMutex);
    // Ids count up from 1 and are not reused, so removing an old id cannot hit a newer listener.
    const int id = m_nextListenerId++;
    m_listeners.insert(id, std::move(listener));
    return id;
}

void SqliteAccounts::removeUserListener(int id)
{
    const std::lock_guard lock(m_listenerMutex);
    m_listeners.remove(id);
}

std::optional<SqliteAccountRows::Stored> SqliteAccounts::lookUp(const QString &email)
{
    return SqliteAccountRows(*m_connection).find(email);
}

std::optional<AuthUser> SqliteAccounts::userForToken(const QByteArray &token)
{
    SqliteStatement &query = m_connection->prepare(
        "SELECT a.uid, a.email FROM sign_in_tokens t JOIN accounts a ON a.uid = t.uid"
        " WHERE t.token_hash = ?");
    query.bindBlob(1, SignInToken::digest(token));
    std::optional<AuthUser> user;
    if (query.step())
        user = AuthUser{query.text(0), query.text(1)};
    query.reset();
    return user;
}

void SqliteAccounts::forgetToken(const QByteArray &token)
{
    m_connection->prepare("DELETE FROM sign_in_tokens WHERE token_hash = ?")
        .bindBlob(1, SignInToken::digest(token))
        .run();
}

void SqliteAccounts::notify(const std::optional<AuthUser> &user)
{
    // Listeners run from a copy, outside m_listenerMutex, so that one may add or remove listeners
    // without a deadlock. Callers must also have released m_storeMutex, or a listener calling
    // currentUser() would lock it twice. The map yields its values by id, so listeners are called
    // in the order they were added.
    QList<UserListener> listeners;
    {
        const std::lock_guard lock(m_listenerMutex);
        listeners = m_listeners.values();
    }
    for (const UserListener &listener : listeners)
        listener(user);
}

} // namespace vantora
