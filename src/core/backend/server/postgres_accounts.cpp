/*
 * Answers account questions from the server's tables, turning rows into account values and an
 * empty result into nullopt. Lookups go through the connection's read wrapper, while most writes
 * run their statements directly and rely on the transaction opened by inTransaction. Writes of
 * account rows and record ties are handed to PostgresAccountRows on the same connection, so they
 * take part in that transaction.
 */
#include "core/backend/server/postgres_accounts.h"

#include "core/backend/server/postgres_account_rows.h"
#include "core/backend/server/postgres_connection.h"
#include "core/backend/server/postgres_types.h"

namespace vantora {

PostgresAccounts::PostgresAccounts(std::shared_ptr<PostgresConnection> connection, const QString &profileDirectory)
    : AccountsBase(profileDirectory), m_connection(std::move(connection))
{
}

PostgresAccounts::~PostgresAccounts() = default;

void PostgresAccounts::inTransaction(const std::function<void()> &work)
{
    try {
        m_connection->transaction(work);
    } catch (const PostgresError &error) {
        // Two machines creating the same address at once: the second meets the unique key.
        if (error.sqlState() == postgres::UniqueViolation)
            throw BackendError(QStringLiteral("The email address is already in use by another account."));
        // Other server errors pass on unchanged, so the caller can still read their SQLSTATE.
        throw;
    }
}

std::optional<PostgresAccounts::StoredAccount> PostgresAccounts::lookUp(const QString &emailKey)
{
    return m_connection->read([&]() -> std::optional<StoredAccount> {
        const PostgresResult result = m_connection->exec(
            "SELECT uid, email, password_hash FROM accounts WHERE email_key = $1", PostgresParams().text(emailKey));
        if (result.rows() == 0)
            return std::nullopt;
        // The hash was stored as text from Latin-1, so reading it back with toLatin1 gives the
        // same bytes.
        return StoredAccount{{result.text(0, 0), result.text(0, 1)}, result.text(0, 2).toLatin1()};
    });
}

void PostgresAccounts::insertAccount(const AccountRow &row, const QString &emailKey)
{
    // The temporary holds a reference to the connection and no state of its own, so one per call
    // is enough.
    PostgresAccountRows(*m_connection).insertRow(row, emailKey);
}

void PostgresAccounts::insertToken(const QByteArray &digest, const QString &uid, qint64 createdAt)
{
    // The digest is bound as bytes, not text. userForDigest and forgetDigest bind it the same way,
    // which their equality tests need.
    m_connection->exec("INSERT INTO sign_in_tokens (token_hash, uid, created_at) VALUES ($1, $2, $3)",
                       PostgresParams().bytes(digest).text(uid).int64(createdAt));
}

void PostgresAccounts::replacePasswordHash(const QString &uid, const QByteArray &passwordHash)
{
    PostgresAccountRows(*m_connection).replacePassword(uid, passwordHash);
}

std::optional<AuthUser> PostgresAccounts::userForDigest(const QByteArray &digest)
{
    return m_connection->read([&]() -> std::optional<AuthUser> {
        // The inner join yields no user for a token whose account row is gone.
        const PostgresResult result = m_connection->exec(
            "SELECT a.uid, a.email FROM sign_in_tokens t JOIN accounts a ON a.uid = t.uid WHERE t.token_hash = $1",
            PostgresParams().bytes(digest));
        if (result.rows() == 0)
            return std::nullopt;
        return AuthUser{result.text(0, 0), result.text(0, 1)};
    });
}

void PostgresAccounts::forgetDigest(const QByteArray &digest)
{
    m_connection->read([&] {
        // Deleting an unknown digest affects no rows and is not an error, so forgetting twice is
        // fine.
        m_connection->exec("DELETE FROM sign_in_tokens WHERE token_hash = $1", PostgresParams().bytes(digest));
    });
}

bool PostgresAccounts::removeAccount(const QString &uid)
{
    m_connection->exec("DELETE FROM sign_in_tokens WHERE uid = $1", PostgresParams().text(uid));
    // The result depends on the account row alone. Having had no tokens to delete does not make
    // the removal fail.
    return m_connection->exec("DELETE FROM accounts WHERE uid = $1", PostgresParams().text(uid)).affectedRows() > 0;
}

QList<AccountRow> PostgresAccounts::readAccountRows()
{
    return m_connection->read([&] {
        // The left join keeps accounts without a record, and coalesce gives them an empty path
        // instead of NULL. The "C" collation sorts by bytes, so servers with different locales
        // list the same accounts in the same order.
        const PostgresResult result = m_connection->exec(
            "SELECT a.uid, a.email, a.password_hash, a.created_at, coalesce(r.record_path, '')"
            " FROM accounts a LEFT JOIN account_records r ON r.uid = a.uid ORDER BY a.uid COLLATE \"C\"");
        QList<AccountRow> rows;
        // The columns are selected in the order of AccountRow's fields; changing one order means
        // changing the other.
        for (int row = 0; row < result.rows(); ++row)
            rows.append({result.text(row, 0), result.text(row, 1), result.text(row, 2).toLatin1(),
                         result.integer(row, 3), result.text(row, 4)});
        return rows;
    });
}

bool PostgresAccounts::tieRecord(const QString &uid, const QString &recordPath)
{
    return PostgresAccountRows(*m_connection).tie(uid, recordPath);
}

std::optional<AuthUser> PostgresAccounts::userOfRecord(const QString &recordPath)
{
    return m_connection->read([&]() -> std::optional<AuthUser> {
        // Tying a record removes its earlier tie first, so reading the first row is enough.
        const PostgresResult result = m_connection->exec(
            "SELECT a.uid, a.email FROM account_records r JOIN accounts a ON a.uid = r.uid WHERE r.record_path = $1",
            PostgresParams().text(recordPath));
        if (result.rows() == 0)
            return std::nullopt;
        return AuthUser{result.text(0, 0), result.text(0, 1)};
    });
}

std::optional<QString> PostgresAccounts::recordOfAccount(const QString &uid)
{
    return m_connection->read([&]() -> std::optional<QString> {
        const PostgresResult result =
            m_connection->exec("SELECT record_path FROM account_records WHERE uid = $1", PostgresParams().text(uid));
        // An unknown uid and an account without a record both end here, and the caller cannot tell
        // them apart.
        if (result.rows() == 0)
            return std::nullopt;
        return result.text(0, 0);
    });
}

} // namespace vantora
