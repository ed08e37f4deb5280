/*
 * Carries out sign-in, lookup and account changes by calling functions on the server, and maps
 * their rows to AuthUser or to nullopt when nothing is found. Lookups wrap their statement in the
 * connection's read, while insertions, password changes, removals and ties run directly on the
 * connection and open no transaction themselves. Sign-in takes the store's mutex twice, leaving it
 * free while the password is hashed in between.
 */
#include "core/backend/server/postgres_accounts.h"

#include "core/backend/account_token.h"
#include "core/backend/password_hash.h"
#include "core/backend/server/postgres_account_rows.h"
#include "core/backend/server/postgres_connection.h"
#include "core/backend/server/postgres_types.h"

#include <QDateTime>

namespace vantora {

namespace {

// Reads the first row only and relies on column order: every query that feeds it selects the uid
// first and the email second.
std::optional<AuthUser> userOf(const PostgresResult &result)
{
    if (result.rows() == 0)
        return std::nullopt;
    return AuthUser{result.text(0, 0), result.text(0, 1)};
}

} // namespace

PostgresAccounts::PostgresAccounts(std::shared_ptr<PostgresConnection> connection, const QString &profileDirectory)
    : AccountsBase(profileDirectory), m_connection(std::move(connection))
{
}

PostgresAccounts::~PostgresAccounts() = default;

void PostgresAccounts::inTransaction(const std::function<void()> &work)
{
    // Only a unique violation becomes a message for the user; the bare throw below passes any
    // other PostgresError on with its type and SQL state intact.
    try {
        m_connection->transaction(work);
    } catch (const PostgresError &error) {
        // Two machines creating the same address at once: the second meets the unique key.
        if (error.sqlState() == postgres::UniqueViolation)
            throw BackendError(QStringLiteral("The email address is already in use by another account."));
        throw;
    }
}

// Sign-in takes three steps: fetch the hash settings for the address, hash the password locally
// with them, then let the server compare the result and record the new token. Returns nullopt when
// the server accepts no account.
std::optional<AuthUser> PostgresAccounts::checkAndRemember(const QString &emailKey, const QString &password,
                                                           const QByteArray &token)
{
    QByteArray settings;
    {
        // The lock covers only this query. Argon2id is slow by design, and holding the mutex
        // through the hashing would block every other user of the store for that time.
        const std::lock_guard lock(storeMutex());
        settings = m_connection->read([&] {
            return m_connection->exec("SELECT vantora_password_settings($1)", PostgresParams().text(emailKey))
                .text(0, 0)
                .toLatin1();
        });
    }
    // Hashed here with the stored hash's salt and compared there, so that the stored hash
    // never leaves the server; an unknown address costs the same, with a made-up salt.
    const QByteArray attempt = PasswordHash::withSettings(settings, password);

    const std::lock_guard lock(storeMutex());
    // Taken before the session file is overwritten below, so that the server is given the digest
    // of the earlier sign-in and not of the new one. When there is none, the empty digest becomes
    // NULL.
    const QByteArray previous = rememberedDigest();
    std::optional<AuthUser> user;
    inTransaction([&] {
        user = userOf(m_connection->exec(
            "SELECT account_uid, account_email FROM vantora_sign_in($1, $2, $3, NULLIF($4, ''::bytea), $5)",
            PostgresParams()
                .text(emailKey)
                .text(QString::fromLatin1(attempt))
                .bytes(SignInToken::digest(token))
                .bytes(previous)
                .int64(QDateTime::currentMSecsSinceEpoch())));
        // Writing the file inside the transaction means that an exception from the write also
        // keeps the new sign-in from being committed. A refused sign-in leaves the remembered one
        // as it was.
        if (user)
            sessionFile().write(token);
    });
    return user;
}

std::optional<PostgresAccounts::StoredAccount> PostgresAccounts::lookUp(const QString &emailKey)
{
    return m_connection->read([&]() -> std::optional<StoredAccount> {
        const auto user = userOf(m_connection->exec("SELECT account_uid, account_email FROM vantora_find_account($1)",
                                                    PostgresParams().text(emailKey)));
        if (!user)
            return std::nullopt;
        // The hash stays empty because the server function returns only uid and email; a password
        // cannot be checked against this result.
        return StoredAccount{*user, QByteArray()};
    });
}

void PostgresAccounts::insertAccount(const AccountRow &row, const QString &emailKey)
{
    PostgresAccountRows(*m_connection).insertRow(row, emailKey);
}

void PostgresAccounts::replacePasswordHash(const QString &uid, const QByteArray &passwordHash)
{
    // Sends this machine's own sign-in digest, unlike the batch of accounts and documents, which
    // passes an empty one for its password changes.
    PostgresAccountRows(*m_connection).replacePassword(uid, passwordHash, rememberedDigest());
}

std::optional<AuthUser> PostgresAccounts::userForDigest(const QByteArray &digest)
{
    return m_connection->read([&] {
        return userOf(m_connection->exec("SELECT account_uid, account_email FROM vantora_signed_in($1)",
                                         PostgresParams().bytes(digest)));
    });
}

void PostgresAccounts::forgetDigest(const QByteArray &digest)
{
    m_connection->read([&] { m_connection->exec("SELECT vantora_sign_out($1)", PostgresParams().bytes(digest)); });
}

bool PostgresAccounts::removeAccount(const QString &uid)
{
    return m_connection
        ->exec("SELECT vantora_remove_account($1, NULLIF($2, ''::bytea))",
               PostgresParams().text(uid).bytes(rememberedDigest()))
        .boolean(0, 0);
}

QList<AccountRow> PostgresAccounts::readAccountRows()
{
    return m_connection->read([&] {
        // The left join keeps accounts without a record and gives them an empty path, which
        // insertRow turns back into NULL when the row is written elsewhere. COLLATE "C" sorts by
        // byte value, so the order does not depend on the server's locale.
        const PostgresResult result = m_connection->exec(
            "SELECT a.uid, a.email, a.password_hash, a.created_at, coalesce(r.record_path, '')"
            " FROM accounts a LEFT JOIN account_records r ON r.uid = a.uid ORDER BY a.uid COLLATE \"C\"");
        QList<AccountRow> rows;
        for (int row = 0; row < result.rows(); ++row)
            rows.append({result.text(row, 0), result.text(row, 1), result.text(row, 2).toLatin1(),
                         result.integer(row, 3), result.text(row, 4)});
        return rows;
    });
}

bool PostgresAccounts::tieRecord(const QString &uid, const QString &recordPath)
{
    return PostgresAccountRows(*m_connection).tie(uid, recordPath, rememberedDigest());
}

std::optional<AuthUser> PostgresAccounts::userOfRecord(const QString &recordPath)
{
    return m_connection->read([&] {
        return userOf(m_connection->exec("SELECT account_uid, account_email FROM vantora_account_of_record($1)",
                                         PostgresParams().text(recordPath)));
    });
}

std::optional<QString> PostgresAccounts::recordOfAccount(const QString &uid)
{
    return m_connection->read([&]() -> std::optional<QString> {
        const PostgresResult result =
            m_connection->exec("SELECT vantora_record_of_account($1)", PostgresParams().text(uid));
        // A plain function call in a SELECT yields a row even when it finds nothing, so a missing
        // tie shows as NULL here and not as zero rows, as it does in userOf.
        if (result.isNull(0, 0))
            return std::nullopt;
        return result.text(0, 0);
    });
}

} // namespace vantora
