#pragma once

#include "core/backend/accounts.h"
#include "core/backend/document_store.h"
#include "core/services/import_preview.h"
#include "core/sheets/work_progress.h"

namespace vantora {

// The dry run of an import, on the worker: reads the rows, finds the likely duplicates
// and says what each row would do, writing nothing. Likely duplicates are a stored
// student of the same name and date of birth (or an earlier row), and stored parents
// with one of the row's phone numbers (whatever the spacing, through the search
// index's digit tokens) or its e-mail address (through the sign-in accounts, whatever
// the letter case). Lookups are made for the whole file at once, never row by row.
class ImportDryRun
{
public:
    // Throws BackendError when no column holds a required field.
    static ImportPreview run(DocumentStore &store, Accounts &accounts, const ImportRequest &request,
                             WorkProgress *progress = nullptr);
};

} // namespace vantora
