#pragma once

#include "core/backend/backend_app.h"
#include "core/services/next_term_preview.h"
#include "core/services/rollover_record.h"

namespace vantora {

// Undoing a rollover on the backend's worker: what changed since it, and the write
// that puts back exactly what it changed while nothing else has.
class RolloverUndo
{
public:
    // The latest rollover not undone, or nullopt.
    static std::optional<RolloverRecord> latest(DocumentStore &store);
    static RolloverUndoOffer offer(BackendApp &app);
    // One line per document the rollover wrote that is not as it left it, and per
    // document written since that depends on what it created (a student placed in a
    // new group, a payment on the new term). Empty while the rollover can be undone.
    static QStringList changesSince(DocumentStore &store, const RolloverRecord &record);
    // The write that undoes it, each document guarded by what the rollover left there;
    // throws BackendError naming what changed when it cannot be undone.
    static WriteBatch prepare(DocumentStore &store, const RolloverRecord &record, const QString &by,
                              const QDateTime &at, bool embedded);
    // The signed-in administrator's undo of that rollover.
    static void undo(BackendApp &app, const QString &rolloverId);
};

} // namespace vantora
