/*
 * Gives account tests a fresh place to store things and opens the accounts of either backend on
 * it. setUpCase must run first; whether it made m_server then decides which backend the other
 * methods use. storedTokenHashes opens its own connection and reads the table directly, so tests
 * see what is stored rather than what Accounts reports.
 */
#include "support/accounts_test_base.h"

#include "core/backend/server/postgres_accounts.h"
#include "core/backend/server/postgres_connection.h"
#include "core/backend/server/postgres_schema.h"
#include "core/backend/sqlite/sqlite_accounts.h"
#include "core/backend/sqlite/sqlite_connection.h"

#include <QFile>

namespace vantora::test {

bool AccountsTestBase::setUpCase(BackendKind backend)
{
    if (backend == BackendKind::Server)
        m_server = std::make_unique<TestDatabase>();
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid())
        return false;
    m_database = m_dir->filePath(QStringLiteral("data/vantora.sqlite3"));
    m_profile = m_dir->filePath(QStringLiteral("profile"));
    return true;
}

// Destroying the folder object also removes its files, so Accounts opened on them should be gone
// before this runs.
void AccountsTestBase::tearDownCase()
{
    m_dir.reset();
    m_server.reset();
}

std::unique_ptr<Accounts> AccountsTestBase::open() const
{
    if (m_server)
        return std::make_unique<PostgresAccounts>(PostgresSchema::openConnection(m_server->settings()), m_profile);
    return std::make_unique<SqliteAccounts>(m_database, m_profile);
}

QStringList AccountsTestBase::storageFolders() const
{
    QStringList folders{m_dir->path()};
    if (m_server)
        folders << TestServer::folder(); // the data files, the write-ahead log and the server log
    return folders;
}

QList<QByteArray> AccountsTestBase::storedTokenHashes() const
{
    if (m_server) {
        PostgresConnection connection(m_server->settings());
        const PostgresResult result = connection.exec("SELECT token_hash FROM sign_in_tokens");
        QList<QByteArray> hashes;
        for (int row = 0; row < result.rows(); ++row)
            hashes.append(result.bytes(row, 0));
        return hashes;
    }
    SqliteConnection connection(m_database);
    SqliteStatement &query = connection.prepare("SELECT token_hash FROM sign_in_tokens");
    QList<QByteArray> hashes;
    while (query.step())
        hashes.append(query.blob(0));
    // prepare gave a reference, not a statement owned here, so its read is ended explicitly.
    query.reset();
    return hashes;
}

// Returns an empty array both for an empty file and for one that cannot be opened.
QByteArray AccountsTestBase::readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace vantora::test
