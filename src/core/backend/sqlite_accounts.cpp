#include "core/backend/sqlite_accounts.h"

#include "core/backend/account_email.h"
#include "core/backend/account_token.h"
#include "core/backend/backend_error.h"
#include "core/backend/password_hash.h"
#include "core/backend/sqlite_connection.h"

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

SqliteAccounts::SqliteAccounts(const QString &databasePath, const QString &profileDirectory)
    : m_connection(std::make_unique<SqliteConnection>(databasePath)),
      m_sessionFile(profileDirectory)
{
    ensureSodium();
    createTables();
}

SqliteAccounts::~SqliteAccounts() = default;

void SqliteAccounts::createTables()
{
    SqliteTransaction transaction(*m_connection);
    m_connection->exec("CREATE TABLE IF NOT EXISTS accounts ("
                       " uid TEXT PRIMARY KEY,"
                       " email TEXT NOT NULL,"
                       " email_key TEXT NOT NULL UNIQUE,"
                       " password_hash TEXT NOT NULL,"
                       " created_at INTEGER NOT NULL)");
    m_connection->exec("CREATE TABLE IF NOT EXISTS sign_in_tokens ("
                       " token_hash BLOB PRIMARY KEY,"
                       " uid TEXT NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,"
                       " created_at INTEGER NOT NULL)");
    m_connection->exec("CREATE INDEX IF NOT EXISTS sign_in_tokens_by_uid ON sign_in_tokens(uid)");
    m_connection->exec("CREATE TABLE IF NOT EXISTS account_records ("
                       " uid TEXT PRIMARY KEY REFERENCES accounts(uid) ON DELETE CASCADE,"
                       " record_path TEXT NOT NULL UNIQUE)");
    transaction.commit();
}

AuthUser SqliteAccounts::createAccount(const QString &email, const QString &password)
{
    if (!AccountEmail::isWellFormed(email))
        throw BackendError(badlyFormatted);
    if (password.isEmpty())
        throw BackendError(QStringLiteral("The password must not be empty."));
    {
        const std::lock_guard lock(m_storeMutex);
        if (lookUp(email)) // refuse early, before the costly hashing
            throw BackendError(alreadyInUse);
    }
    const QByteArray passwordHash = PasswordHash::hash(password);
    const AuthUser user{newAccountUid(), email};

    const std::lock_guard lock(m_storeMutex);
    SqliteTransaction transaction(*m_connection);
    if (lookUp(email))
        throw BackendError(alreadyInUse);
    m_connection->prepare("INSERT INTO accounts (uid, email, email_key, password_hash, created_at)"
                          " VALUES (?, ?, ?, ?, ?)")
        .bind(1, user.uid)
        .bind(2, user.email)
        .bind(3, AccountEmail::lookupKey(email))
        .bind(4, QString::fromLatin1(passwordHash))
        .bind(5, now())
        .run();
    transaction.commit();
    return user;
}

AuthUser SqliteAccounts::signIn(const QString &email, const QString &password)
{
    if (!AccountEmail::isWellFormed(email))
        throw BackendError(badlyFormatted);
    std::optional<StoredAccount> account;
    {
        const std::lock_guard lock(m_storeMutex);
        account = lookUp(email);
    }
    // An unknown address is checked against a decoy so that it takes as long to refuse.
    const bool passwordMatches =
        PasswordHash::verify(account ? account->passwordHash : PasswordHash::decoy(), password);
    if (!account || !passwordMatches)
        throw BackendError(wrongCredentials);

    const QByteArray token = SignInToken::generate();
    {
        const std::lock_guard lock(m_storeMutex);
        SqliteTransaction transaction(*m_connection);
        if (const auto previous = m_sessionFile.read())
            forgetToken(*previous);
        m_connection->prepare("INSERT INTO sign_in_tokens (token_hash, uid, created_at)"
                              " VALUES (?, ?, ?)")
            .bindBlob(1, SignInToken::digest(token))
            .bind(2, account->user.uid)
            .bind(3, now())
            .run();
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
    const auto token = m_sessionFile.read();
    return token ? userForToken(*token) : std::nullopt;
}

void SqliteAccounts::deleteAccount(const QString &uid)
{
    bool wasCurrent = false;
    {
        const std::lock_guard lock(m_storeMutex);
        const auto token = m_sessionFile.read();
        const auto current = token ? userForToken(*token) : std::nullopt;

        SqliteTransaction transaction(*m_connection);
        SqliteStatement &exists = m_connection->prepare("SELECT 1 FROM accounts WHERE uid = ?");
        const bool found = exists.bind(1, uid).step();
        exists.reset();
        if (!found)
            throw BackendError(QStringLiteral("There is no account with the id %1.").arg(uid));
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
    m_connection->prepare("DELETE FROM account_records WHERE uid = ? OR record_path = ?")
        .bind(1, uid)
        .bind(2, recordPath)
        .run();
    m_connection->prepare("INSERT INTO account_records (uid, record_path) SELECT uid, ? FROM accounts WHERE uid = ?")
        .bind(1, recordPath)
        .bind(2, uid)
        .run();
    if (sqlite3_changes(m_connection->handle()) == 0) // rolled back with the transaction
        throw BackendError(QStringLiteral("There is no account with the id %1.").arg(uid));
    transaction.commit();
}

std::optional<AuthUser> SqliteAccounts::findByRecord(const QString &recordPath)
{
    const std::lock_guard lock(m_storeMutex);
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
    const int id = m_nextListenerId++;
    m_listeners.insert(id, std::move(listener));
    return id;
}

void SqliteAccounts::removeUserListener(int id)
{
    const std::lock_guard lock(m_listenerMutex);
    m_listeners.remove(id);
}

std::optional<SqliteAccounts::StoredAccount> SqliteAccounts::lookUp(const QString &email)
{
    SqliteStatement &query =
        m_connection->prepare("SELECT uid, email, password_hash FROM accounts WHERE email_key = ?");
    query.bind(1, AccountEmail::lookupKey(email));
    std::optional<StoredAccount> account;
    if (query.step())
        account = StoredAccount{{query.text(0), query.text(1)}, query.text(2).toLatin1()};
    query.reset();
    return account;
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
    QList<UserListener> listeners;
    {
        const std::lock_guard lock(m_listenerMutex);
        listeners = m_listeners.values();
    }
    for (const UserListener &listener : listeners)
        listener(user);
}

} // namespace vantora
