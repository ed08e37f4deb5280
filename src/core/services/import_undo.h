#pragma once

#include "core/backend/backend_app.h"
#include "core/services/import_record.h"

#include <optional>

namespace vantora {

// The latest import not undone, and what changed since it.
struct ImportUndoOffer
{
    std::optional<ImportRecord> record;
    // One line per change that stands in the way ("Student Lea Benali (st1) was changed
    // since the import."); empty when it can be undone.
    QStringList changes;
};

// Undoes an import exactly: one atomic write deletes every document it created, each
// guarded by what the import wrote there, and every account it made, each only while
// it still belongs to its record, and marks the Import record undone. Refused, naming
// them, when any of them changed, or when something stored since depends on them (a
// sibling registered with an imported family, a payment or a mark of an imported
// student).
class ImportUndo
{
public:
    static std::optional<ImportRecord> latest(DocumentStore &store);
    static ImportUndoOffer offer(BackendApp &app);
    static QStringList changesSince(BackendApp &app, const ImportRecord &record);
    // Throws BackendError, naming the changes, when the import cannot be undone.
    static void undo(BackendApp &app, const QString &importId, const QString &by);
};

} // namespace vantora
