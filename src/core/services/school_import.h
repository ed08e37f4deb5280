#pragma once

#include "core/backend/backend_app.h"
#include "core/services/import_preview.h"
#include "core/services/import_record.h"
#include "core/sheets/work_progress.h"

namespace vantora {

// Imports a file: the dry run again, inside the same operation, then every row that can
// be imported in one atomic write: each new family's parents' record and its sign-in
// account (made as registration makes them, with the initial account password), each
// student, and the Import record of all of it. A stored family that a row joins must
// still be stored when the write happens. Rows with errors are left out.
class SchoolImport
{
public:
    // The records and accounts the write creates, and the write itself.
    struct Prepared
    {
        ImportPreview preview;
        ImportRecord record;
        AccountWrites accounts;
        WriteBatch batch;
    };

    // Throws BackendError when no row can be imported.
    static Prepared prepare(BackendApp &app, const ImportRequest &request, const QString &by,
                            WorkProgress *progress = nullptr);
    static ImportOutcome commit(BackendApp &app, const Prepared &prepared);
};

} // namespace vantora
