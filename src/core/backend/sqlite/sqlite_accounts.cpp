/*
 * Supplies the storage steps of AccountsBase on the store's SQLite file, either with SQL of its
 * own or through SqliteAccountRows. checkAndRemember() is a whole sign-in: it takes the store
 * mutex and opens a transaction itself. The other methods that read or write rows do neither, so
 * locking and grouping are up to their caller. Tokens are looked up and deleted by digest, never
 * by the token itself.
 */
#include "core/backend/sqlite/sqlite_accounts.h"

#include "core/backend/account_token.h"
#include "core/backend/password_hash.h"
#include "core/backend/sqlite/sqlite_account_rows.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_store_file.h"

#include <QDateTime>

namespace vantora {

SqliteAccounts::SqliteAccounts(const QString &databasePath, const QString &profileDirectory)
    : SqliteAccounts(SqliteStoreFile::open(databasePath), profileDirectory)
{
}

// m_file is declared before m_connection and so is initialised first, which lets the pointer be
// taken from it. Holding the shared file keeps that connection alive as long as this object.
SqliteAccounts::SqliteAccounts(std::shared_ptr<SqliteStoreFile> file, const QString &profileDirectory)
    : AccountsBase(profileDirectory), m_file(std::move(file)), m_connection(&m_file->connection())
{
}

SqliteAccounts::~SqliteAccounts() = default;

// Returns nullopt alike for an unknown address and a wrong password, so the caller cannot tell
// which it was. On success the token is remembered in the database and in the profile's session
// file.
std::optional<AuthUser> SqliteAccounts::checkAndRemember(const QString &emailKey, const QString &password,
                                                        const QByteArray &token)
{
    std::optional<StoredAccount> account;
    {
        // Held only for the lookup and released before the password is verified, so that others
        // using the store do not wait for the hashing. `account` is a copy that outlives the lock.
        const std::lock_guard lock(storeMutex());
        account = lookUp(emailKey);
    }
    // An unknown address is checked against a decoy so that it takes as long to refuse.
    const bool passwordMatches =
        PasswordHash::verify(account ? account->passwordHash : PasswordHash::decoy(), password);
    // The account is tested as well as the match, because a password that happened to fit the
    // decoy must still sign nobody in.
    if (!account || !passwordMatches)
        return std::nullopt;

    const std::lock_guard lock(storeMutex());
    inTransaction([&] {
        // A new sign-in replaces the one this profile had. The old token must be read before the
        // write below overwrites it, or its row would stay behind.
        if (const auto previous = sessionFile().read())
            forgetDigest(SignInToken::digest(*previous));
        // The database receives only the digest; the token itself goes to the session file.
        insertToken(SignInToken::digest(token), account->user.uid, QDateTime::currentMSecsSinceEpoch());
        // Written before the commit: if this throws, commit() is not reached.
        sessionFile().write(token);
    });
    return account->user;
}

// An exception from `work` skips the commit and passes on to the caller.
void SqliteAccounts::inTransaction(const std::function<void()> &work)
{
    SqliteTransaction transaction(*m_connection);
    work();
    transaction.commit();
}

std::optional<SqliteAccounts::StoredAccount> SqliteAccounts::lookUp(const QString &emailKey)
{
    const auto stored = SqliteAccountRows(*m_connection).findByKey(emailKey);
    if (!stored)
        return std::nullopt;
    return StoredAccount{stored->user, stored->passwordHash};
}

void SqliteAccounts::insertAccount(const AccountRow &row, const QString &emailKey)
{
    SqliteAccountRows(*m_connection).insertRow(row, emailKey);
}

void SqliteAccounts::replacePasswordHash(const QString &uid, const QByteArray &passwordHash)
{
    SqliteAccountRows(*m_connection).replacePassword(uid, passwordHash);
}

void SqliteAccounts::insertToken(const QByteArray &digest, const QString &uid, qint64 createdAt)
{
    m_connection->prepare("INSERT INTO sign_in_tokens (token_hash, uid, created_at) VALUES (?, ?, ?)")
        .bindBlob(1, digest)
        .bind(2, uid)
        .bind(3, createdAt)
        .run();
}

std::optional<AuthUser> SqliteAccounts::userForDigest(const QByteArray &digest)
{
    // The join yields no row for a token whose account is gone, so such a token signs nobody in.
    SqliteStatement &query = m_connection->prepare(
        "SELECT a.uid, a.email FROM sign_in_tokens t JOIN accounts a ON a.uid = t.uid"
        " WHERE t.token_hash = ?");
    query.bindBlob(1, digest);
    std::optional<AuthUser> user;
    if (query.step())
        user = AuthUser{query.text(0), query.text(1)};
    // Ends the read once the columns have been copied; a SELECT left unfinished would keep
    // SQLite's read open.
    query.reset();
    return user;
}

void SqliteAccounts::forgetDigest(const QByteArray &digest)
{
    m_connection->prepare("DELETE FROM sign_in_tokens WHERE token_hash = ?").bindBlob(1, digest).run();
}

bool SqliteAccounts::removeAccount(const QString &uid)
{
    SqliteStatement &exists = m_connection->prepare("SELECT 1 FROM accounts WHERE uid = ?");
    const bool found = exists.bind(1, uid).step();
    exists.reset();
    if (!found)
        return false;
    // The sign-ins refer to the account by uid, so they go before its row.
    m_connection->prepare("DELETE FROM sign_in_tokens WHERE uid = ?").bind(1, uid).run();
    m_connection->prepare("DELETE FROM accounts WHERE uid = ?").bind(1, uid).run();
    return true;
}

QList<AccountRow> SqliteAccounts::readAccountRows()
{
    // The LEFT JOIN keeps accounts without a record, and coalesce gives them an empty path. The
    // columns stand in the order of AccountRow's fields, which the braces below rely on.
    SqliteStatement &query = m_connection->prepare(
        "SELECT a.uid, a.email, a.password_hash, a.created_at, coalesce(r.record_path, '')"
        " FROM accounts a LEFT JOIN account_records r ON r.uid = a.uid ORDER BY a.uid");
    QList<AccountRow> rows;
    while (query.step())
        rows.append({query.text(0), query.text(1), query.text(2).toLatin1(), query.integer(3), query.text(4)});
    query.reset();
    return rows;
}

bool SqliteAccounts::tieRecord(const QString &uid, const QString &recordPath)
{
    // False means there is no account with this uid.
    return SqliteAccountRows(*m_connection).tie(uid, recordPath);
}

std::optional<AuthUser> SqliteAccounts::userOfRecord(const QString &recordPath)
{
    SqliteStatement &query = m_connection->prepare(
        "SELECT a.uid, a.email FROM account_records r JOIN accounts a ON a.uid = r.uid WHERE r.record_path = ?");
    query.bind(1, recordPath);
    std::optional<AuthUser> user;
    if (query.step())
        user = AuthUser{query.text(0), query.text(1)};
    query.reset();
    return user;
}

std::optional<QString> SqliteAccounts::recordOfAccount(const QString &uid)
{
    // An account tied to no record gives nullopt rather than an empty path.
    SqliteStatement &query = m_connection->prepare("SELECT record_path FROM account_records WHERE uid = ?");
    query.bind(1, uid);
    std::optional<QString> recordPath;
    if (query.step())
        recordPath = query.text(0);
    query.reset();
    return recordPath;
}

} // namespace vantora
