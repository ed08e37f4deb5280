#include "core/backend/server/postgres_account_rows.h"

#include "core/backend/account_email.h"
#include "core/backend/backend_error.h"
#include "core/backend/server/postgres_connection.h"

#include <QDateTime>

namespace vantora {

void PostgresAccountRows::insertRow(const AccountRow &row, const QString &emailKey)
{
    m_connection.exec("INSERT INTO accounts (uid, email, email_key, password_hash, created_at)"
                      " VALUES ($1, $2, $3, $4, $5)",
                      PostgresParams()
                          .text(row.uid)
                          .text(row.email)
                          .text(emailKey)
                          .text(QString::fromLatin1(row.passwordHash))
                          .int64(row.createdAt));
}

void PostgresAccountRows::insert(const NewAccount &account)
{
    const QString emailKey = AccountEmail::lookupKey(account.user.email);
    const PostgresResult existing =
        m_connection.exec("SELECT 1 FROM accounts WHERE email_key = $1", PostgresParams().text(emailKey));
    if (existing.rows() > 0)
        throw BackendError(QStringLiteral("The email address is already in use by another account."));
    insertRow({account.user.uid, account.user.email, account.passwordHash, QDateTime::currentMSecsSinceEpoch(), {}},
              emailKey);
    if (!account.recordPath.isEmpty() && !tie(account.user.uid, account.recordPath))
        throw BackendError(QStringLiteral("There is no account with the id %1.").arg(account.user.uid));
}

bool PostgresAccountRows::tie(const QString &uid, const QString &recordPath)
{
    m_connection.exec("DELETE FROM account_records WHERE uid = $1 OR record_path = $2",
                      PostgresParams().text(uid).text(recordPath));
    return m_connection
               .exec("INSERT INTO account_records (uid, record_path) SELECT uid, $2 FROM accounts WHERE uid = $1",
                     PostgresParams().text(uid).text(recordPath))
               .affectedRows()
        > 0;
}

void PostgresAccountRows::replacePassword(const QString &uid, const QByteArray &passwordHash)
{
    const PostgresResult updated = m_connection.exec("UPDATE accounts SET password_hash = $2 WHERE uid = $1",
                                                     PostgresParams().text(uid).text(QString::fromLatin1(passwordHash)));
    if (updated.affectedRows() == 0)
        throw BackendError(QStringLiteral("There is no account with the id %1.").arg(uid));
    m_connection.exec("DELETE FROM sign_in_tokens WHERE uid = $1", PostgresParams().text(uid));
}

bool PostgresAccountRows::removeTied(const QString &uid, const QString &recordPath)
{
    const bool tied = m_connection
                          .exec("SELECT 1 FROM account_records WHERE uid = $1 AND record_path = $2",
                                PostgresParams().text(uid).text(recordPath))
                          .rows() > 0;
    if (!tied)
        return false;
    m_connection.exec("DELETE FROM sign_in_tokens WHERE uid = $1", PostgresParams().text(uid));
    m_connection.exec("DELETE FROM account_records WHERE uid = $1", PostgresParams().text(uid));
    m_connection.exec("DELETE FROM accounts WHERE uid = $1", PostgresParams().text(uid));
    return true;
}

} // namespace vantora
