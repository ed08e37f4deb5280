/*
 * Turns each account write into one call of a server function, with its values bound as parameters
 * on the connection handed in. No method here opens a transaction or catches an error, so a throw
 * leaves it to the caller to undo what came before. insert checks the address and passes a
 * complete row to insertRow; the others turn the function's boolean answer into a return value or
 * a BackendError.
 */
#include "core/backend/server/postgres_account_rows.h"

#include "core/backend/account_email.h"
#include "core/backend/backend_error.h"
#include "core/backend/server/postgres_connection.h"

#include <QDateTime>

namespace vantora {

void PostgresAccountRows::insertRow(const AccountRow &row, const QString &emailKey)
{
    // NULLIF turns an empty hash or record path into SQL NULL, so the function can tell "none
    // given" from a value.
    m_connection.exec("SELECT vantora_create_account($1, $2, $3, NULLIF($4, ''), $5, NULLIF($6, ''))",
                      PostgresParams()
                          .text(row.uid)
                          .text(row.email)
                          .text(emailKey)
                          .text(QString::fromLatin1(row.passwordHash))
                          .int64(row.createdAt)
                          .text(row.recordPath));
}

void PostgresAccountRows::insert(const NewAccount &account)
{
    const QString emailKey = AccountEmail::lookupKey(account.user.email);
    // This check gives the usual case a readable message but reserves nothing: another machine may
    // still take the address before insertRow, which then fails with a PostgresError for the
    // unique key.
    const PostgresResult existing =
        m_connection.exec("SELECT 1 FROM vantora_find_account($1)", PostgresParams().text(emailKey));
    if (existing.rows() > 0)
        throw BackendError(QStringLiteral("The email address is already in use by another account."));
    insertRow({account.user.uid, account.user.email, account.passwordHash, QDateTime::currentMSecsSinceEpoch(),
               account.recordPath},
              emailKey);
}

bool PostgresAccountRows::tie(const QString &uid, const QString &recordPath, const QByteArray &callerDigest)
{
    return m_connection
        .exec("SELECT vantora_tie_account($1, $2, NULLIF($3, ''::bytea))",
              PostgresParams().text(uid).text(recordPath).bytes(callerDigest))
        .boolean(0, 0);
}

void PostgresAccountRows::replacePassword(const QString &uid, const QByteArray &passwordHash,
                                          const QByteArray &callerDigest)
{
    // The function answers false when it changed no account; the throw below lets the caller's
    // transaction undo the rest of its batch.
    const bool changed = m_connection
                             .exec("SELECT vantora_change_password($1, $2, NULLIF($3, ''::bytea))",
                                   PostgresParams().text(uid).text(QString::fromLatin1(passwordHash)).bytes(callerDigest))
                             .boolean(0, 0);
    if (!changed)
        throw BackendError(QStringLiteral("There is no account with the id %1.").arg(uid));
}

bool PostgresAccountRows::removeTied(const QString &uid, const QString &recordPath, const QByteArray &callerDigest)
{
    return m_connection
        .exec("SELECT vantora_remove_tied_account($1, $2, NULLIF($3, ''::bytea))",
              PostgresParams().text(uid).text(recordPath).bytes(callerDigest))
        .boolean(0, 0);
}

} // namespace vantora
