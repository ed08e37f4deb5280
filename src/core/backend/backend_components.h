#pragma once

#include "core/backend/accounts.h"
#include "core/backend/accounts_and_documents_writer.h"
#include "core/backend/deployment_settings.h"
#include "core/backend/document_store.h"
#include "core/backend/file_storage.h"

#include <memory>

namespace vantora {

// The parts of a deployment's backend.
struct BackendComponents
{
    std::unique_ptr<DocumentStore> store;
    std::unique_ptr<Accounts> accounts;
    std::unique_ptr<FileStorage> storage;
    std::unique_ptr<AccountsAndDocumentsWriter> accountsAndDocuments;
};

// The embedded store in the settings' data folder, or the school's server, each sharing
// one connection between the parts. Opening the server's parts does not connect yet: that
// happens on first use, on the backend's worker thread.
BackendComponents openBackendComponents(const DeploymentSettings &settings);

} // namespace vantora
