#include "core/backend/server/postgres_accounts_and_documents_writer.h"

#include "core/backend/prepared_write.h"
#include "core/backend/server/postgres_account_rows.h"
#include "core/backend/server/postgres_batch_writer.h"
#include "core/backend/server/postgres_connection.h"
#include "core/backend/server/postgres_types.h"

namespace vantora {

PostgresAccountsAndDocumentsWriter::PostgresAccountsAndDocumentsWriter(std::shared_ptr<PostgresConnection> connection,
                                                                       std::function<QByteArray()> callerDigest)
    : m_connection(std::move(connection))
    , m_callerDigest(std::move(callerDigest))
{
}

PostgresAccountsAndDocumentsWriter::~PostgresAccountsAndDocumentsWriter() = default;

void PostgresAccountsAndDocumentsWriter::commit(const AccountWrites &accounts, const WriteBatch &documents)
{
    const QList<PreparedWrite> prepared = prepareWrites(documents.operations());
    m_connection->transaction([&] {
        PostgresAccountRows rows(*m_connection);
        // Not as a signed-in account: another account's password is its owner's to change.
        for (const PasswordChange &change : accounts.newPasswords)
            rows.replacePassword(change.uid, change.passwordHash, QByteArray());
        for (const NewAccount &account : accounts.created) {
            try {
                rows.insert(account);
            } catch (const PostgresError &error) {
                // Another machine took the address since the check: the unique key refuses it.
                if (error.sqlState() != postgres::UniqueViolation)
                    throw;
                throw BackendError(QStringLiteral("Cannot create the account %1: The email address is already in"
                                                  " use by another account.").arg(account.user.email));
            } catch (const BackendError &error) {
                throw BackendError(QStringLiteral("Cannot create the account %1: %2")
                                       .arg(account.user.email, error.message()));
            }
        }
        // The server's trigger announces the changed collections to every machine.
        PostgresBatchWriter(*m_connection).apply(prepared);
        // After the documents: from a staff computer an account goes only with its record.
        const QByteArray caller = m_callerDigest ? m_callerDigest() : QByteArray();
        for (const AccountRemoval &removal : accounts.removed) {
            if (!rows.removeTied(removal.uid, removal.recordPath, caller))
                throw BackendError(QStringLiteral("The sign-in account of %1 no longer belongs to it, so nothing was "
                                                  "written.").arg(removal.recordPath));
        }
    });
}

} // namespace vantora
