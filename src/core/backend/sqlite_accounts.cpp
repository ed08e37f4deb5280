#include "core/backend/sqlite_accounts.h"

#include "core/backend/sqlite_connection.h"

#include <sqlite3.h>

namespace vantora {

SqliteAccounts::SqliteAccounts(const QString &databasePath, const QString &profileDirectory)
    : StoredAccounts(profileDirectory), m_connection(std::make_unique<SqliteConnection>(databasePath))
{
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

void SqliteAccounts::inTransaction(const std::function<void()> &work)
{
    SqliteTransaction transaction(*m_connection);
    work();
    transaction.commit();
}

std::optional<SqliteAccounts::StoredAccount> SqliteAccounts::lookUp(const QString &emailKey)
{
    SqliteStatement &query =
        m_connection->prepare("SELECT uid, email, password_hash FROM accounts WHERE email_key = ?");
    query.bind(1, emailKey);
    std::optional<StoredAccount> account;
    if (query.step())
        account = StoredAccount{{query.text(0), query.text(1)}, query.text(2).toLatin1()};
    query.reset();
    return account;
}

void SqliteAccounts::insertAccount(const AccountRow &row, const QString &emailKey)
{
    m_connection->prepare("INSERT INTO accounts (uid, email, email_key, password_hash, created_at)"
                          " VALUES (?, ?, ?, ?, ?)")
        .bind(1, row.uid)
        .bind(2, row.email)
        .bind(3, emailKey)
        .bind(4, QString::fromLatin1(row.passwordHash))
        .bind(5, row.createdAt)
        .run();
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
    SqliteStatement &query = m_connection->prepare(
        "SELECT a.uid, a.email FROM sign_in_tokens t JOIN accounts a ON a.uid = t.uid"
        " WHERE t.token_hash = ?");
    query.bindBlob(1, digest);
    std::optional<AuthUser> user;
    if (query.step())
        user = AuthUser{query.text(0), query.text(1)};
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
    m_connection->prepare("DELETE FROM sign_in_tokens WHERE uid = ?").bind(1, uid).run();
    m_connection->prepare("DELETE FROM accounts WHERE uid = ?").bind(1, uid).run();
    return true;
}

QList<AccountRow> SqliteAccounts::readAccountRows()
{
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
    m_connection->prepare("DELETE FROM account_records WHERE uid = ? OR record_path = ?")
        .bind(1, uid)
        .bind(2, recordPath)
        .run();
    m_connection->prepare("INSERT INTO account_records (uid, record_path) SELECT uid, ? FROM accounts WHERE uid = ?")
        .bind(1, recordPath)
        .bind(2, uid)
        .run();
    return sqlite3_changes(m_connection->handle()) > 0;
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
    SqliteStatement &query = m_connection->prepare("SELECT record_path FROM account_records WHERE uid = ?");
    query.bind(1, uid);
    std::optional<QString> recordPath;
    if (query.step())
        recordPath = query.text(0);
    query.reset();
    return recordPath;
}

} // namespace vantora
