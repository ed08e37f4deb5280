/*
 * Builds the working parts of a backend from the deployment settings, either on the school's
 * server or in the local data folder. Each branch makes one shared connection or store file first
 * and hands it to the parts that need it. The caller receives them as owned interfaces and no
 * longer sees which kind it got.
 */
#include "core/backend/backend_components.h"

#include "core/backend/local_file_storage.h"
#include "core/backend/server/postgres_accounts.h"
#include "core/backend/server/postgres_accounts_and_documents_writer.h"
#include "core/backend/server/postgres_document_store.h"
#include "core/backend/server/postgres_file_storage.h"
#include "core/backend/server/postgres_schema.h"
#include "core/backend/sqlite/sqlite_accounts.h"
#include "core/backend/sqlite/sqlite_accounts_and_documents_writer.h"
#include "core/backend/sqlite/sqlite_document_store.h"
#include "core/backend/sqlite/sqlite_store_file.h"

namespace vantora {

BackendComponents openBackendComponents(const DeploymentSettings &settings)
{
    BackendComponents components;
    if (settings.backend == BackendKind::Server) {
        const auto connection = PostgresSchema::openConnection(settings.server);
        components.store = std::make_unique<PostgresDocumentStore>(connection);
        auto accounts = std::make_unique<PostgresAccounts>(connection, settings.profileDirectory);
        // Taken before the move below, which leaves the local pointer empty. The writer's callback
        // uses it to ask for the sign-in digest when it is called, not now. BackendComponents
        // declares the writer last, so it is destroyed before the accounts it points to.
        PostgresAccounts *signedIn = accounts.get();
        components.accounts = std::move(accounts);
        components.storage = std::make_unique<PostgresFileStorage>(connection);
        // The writer lives no longer than the accounts: both are the backend's.
        components.accountsAndDocuments =
            std::make_unique<PostgresAccountsAndDocumentsWriter>(connection, [signedIn] { return signedIn->signInDigest(); });
        return components;
    }
    // One opening of the file, one check, one connection for the three.
    const auto file = SqliteStoreFile::open(settings.databasePath());
    components.store = std::make_unique<SqliteDocumentStore>(file);
    components.accounts = std::make_unique<SqliteAccounts>(file, settings.profileDirectory);
    components.storage = std::make_unique<LocalFileStorage>(settings.storageDirectory());
    components.accountsAndDocuments = std::make_unique<SqliteAccountsAndDocumentsWriter>(file);
    return components;
}

} // namespace vantora
