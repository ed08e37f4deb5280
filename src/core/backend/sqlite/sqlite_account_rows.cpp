/*
 * Holds the SQL for accounts, their ties to records and the ending of their sign-ins, all on one
 * borrowed connection. No method opens a transaction, yet several run two or more statements that
 * belong together, so the caller's transaction is what makes them one change. Addresses are
 * searched by a lookup key stored beside the address as it was typed.
 */
#include "core/backend/sqlite/sqlite_account_rows.h"

#include "core/backend/account_email.h"
#include "core/backend/backend_error.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_statement_guard.h"

#include <QDateTime>

#include <sqlite3.h>

namespace vantora {

std::optional<SqliteAccountRows::Stored> SqliteAccountRows::find(const QString &email)
{
    return findByKey(AccountEmail::lookupKey(email));
}

std::optional<SqliteAccountRows::Stored> SqliteAccountRows::findByKey(const QString &emailKey)
{
    SqliteStatement &query =
        m_connection.prepare("SELECT uid, email, password_hash FROM accounts WHERE email_key = ?");
    SqliteStatementGuard guard(query);
    query.bind(1, emailKey);
    if (!query.step())
        return std::nullopt;
    // The result is built before the guard is destroyed, so the columns are read while the row is
    // still current.
    return Stored{{query.text(0), query.text(1)}, query.text(2).toLatin1()};
}

void SqliteAccountRows::insert(const NewAccount &account)
{
    // Looking first gives a readable message; insertRow() alone would leave the refusal to the
    // table's unique key.
    if (find(account.user.email))
        throw BackendError(QStringLiteral("The email address is already in use by another account."));
    // The record path is left empty because insertRow() does not store it. The tie follows below,
    // once the row exists, since tie() looks the uid up in accounts.
    insertRow({account.user.uid, account.user.email, account.passwordHash, QDateTime::currentMSecsSinceEpoch(), {}},
              AccountEmail::lookupKey(account.user.email));
    if (!account.recordPath.isEmpty())
        link(account.user.uid, account.recordPath);
}

void SqliteAccountRows::insertRow(const AccountRow &row, const QString &emailKey)
{
    m_connection.prepare("INSERT INTO accounts (uid, email, email_key, password_hash, created_at)"
                         " VALUES (?, ?, ?, ?, ?)")
        .bind(1, row.uid)
        .bind(2, row.email)
        .bind(3, emailKey)
        .bind(4, QString::fromLatin1(row.passwordHash))
        .bind(5, row.createdAt)
        .run();
}

void SqliteAccountRows::link(const QString &uid, const QString &recordPath)
{
    if (!tie(uid, recordPath))
        throw BackendError(QStringLiteral("There is no account with the id %1.").arg(uid));
}

bool SqliteAccountRows::tie(const QString &uid, const QString &recordPath)
{
    // Each account has at most one record and each record one account. With u1 tied to A and u2 to
    // B, tie(u1, B) removes both rows and leaves only u1 with B.
    m_connection.prepare("DELETE FROM account_records WHERE uid = ? OR record_path = ?")
        .bind(1, uid)
        .bind(2, recordPath)
        .run();
    // Selecting the uid from accounts inserts no row when the account does not exist, which the
    // change count below then reports as 0.
    m_connection.prepare("INSERT INTO account_records (uid, record_path) SELECT uid, ? FROM accounts WHERE uid = ?")
        .bind(1, recordPath)
        .bind(2, uid)
        .run();
    // Counts the rows of the latest INSERT, UPDATE or DELETE, so no other write may come between
    // the INSERT and this call.
    return sqlite3_changes(m_connection.handle()) > 0;
}

void SqliteAccountRows::replacePassword(const QString &uid, const QByteArray &passwordHash)
{
    SqliteStatement &exists = m_connection.prepare("SELECT 1 FROM accounts WHERE uid = ?");
    bool found = false;
    {
        // The inner scope ends the guard before the table is written.
        SqliteStatementGuard guard(exists);
        found = exists.bind(1, uid).step();
    }
    if (!found)
        throw BackendError(QStringLiteral("There is no account with the id %1.").arg(uid));
    m_connection.prepare("UPDATE accounts SET password_hash = ? WHERE uid = ?")
        .bind(1, QString::fromLatin1(passwordHash))
        .bind(2, uid)
        .run();
    m_connection.prepare("DELETE FROM sign_in_tokens WHERE uid = ?").bind(1, uid).run();
}

bool SqliteAccountRows::removeTied(const QString &uid, const QString &recordPath)
{
    // Both values must match: an account since tied to another record is left alone.
    SqliteStatement &tied = m_connection.prepare("SELECT 1 FROM account_records WHERE uid = ? AND record_path = ?");
    bool found = false;
    {
        SqliteStatementGuard guard(tied);
        found = tied.bind(1, uid).bind(2, recordPath).step();
    }
    if (!found)
        return false;
    m_connection.prepare("DELETE FROM sign_in_tokens WHERE uid = ?").bind(1, uid).run();
    m_connection.prepare("DELETE FROM account_records WHERE uid = ?").bind(1, uid).run();
    m_connection.prepare("DELETE FROM accounts WHERE uid = ?").bind(1, uid).run();
    return true;
}

} // namespace vantora
