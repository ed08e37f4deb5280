/*
 * Applies account changes and document writes as one SQLite transaction, so either both are stored
 * or neither is. The order is fixed: removals, new passwords, new accounts, then documents. An
 * exception at any step leaves before the commit.
 */
#include "core/backend/sqlite/sqlite_accounts_and_documents_writer.h"

#include "core/backend/backend_error.h"
#include "core/backend/prepared_write.h"
#include "core/backend/sqlite/sqlite_account_rows.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_document_writer.h"
#include "core/backend/sqlite/sqlite_store_file.h"

namespace vantora {

SqliteAccountsAndDocumentsWriter::SqliteAccountsAndDocumentsWriter(const QString &databasePath)
    : SqliteAccountsAndDocumentsWriter(SqliteStoreFile::open(databasePath))
{
}

SqliteAccountsAndDocumentsWriter::SqliteAccountsAndDocumentsWriter(std::shared_ptr<SqliteStoreFile> file)
    : m_file(std::move(file)), m_connection(&m_file->connection())
{
}

SqliteAccountsAndDocumentsWriter::~SqliteAccountsAndDocumentsWriter() = default;

void SqliteAccountsAndDocumentsWriter::commit(const AccountWrites &accounts, const WriteBatch &documents)
{
    // Prepared before the transaction opens, so a failure here touches nothing and the transaction
    // stays short.
    const QList<PreparedWrite> prepared = prepareWrites(documents.operations());

    SqliteTransaction transaction(*m_connection);
    SqliteAccountRows rows(*m_connection);
    // Removals come first so that an address they free can be used by an account created in the
    // same call.
    for (const AccountRemoval &removal : accounts.removed) {
        if (!rows.removeTied(removal.uid, removal.recordPath))
            throw BackendError(QStringLiteral("The sign-in account of %1 no longer belongs to it, so nothing was "
                                              "written.").arg(removal.recordPath));
    }
    for (const PasswordChange &change : accounts.newPasswords)
        rows.replacePassword(change.uid, change.passwordHash);
    for (const NewAccount &account : accounts.created) {
        try {
            rows.insert(account);
        } catch (const BackendError &error) {
            // Names the account, since one call may create several.
            throw BackendError(QStringLiteral("Cannot create the account %1: %2")
                                   .arg(account.user.email, error.message()));
        }
    }
    SqliteDocumentWriter(*m_connection).applyAll(prepared);
    transaction.commit();
    // Told only after the commit, so a failed write is never announced.
    m_file->noteLocalWrite();
}

} // namespace vantora
