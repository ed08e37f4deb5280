#pragma once

#include "core/backend/backend_app.h"
#include "core/services/next_term_preview.h"
#include "core/services/rollover_record.h"

namespace vantora {

// "Open the next term" on the backend's worker: the preview it starts from, and the
// rollover itself in one atomic write with the record that lets it be undone.
class TermRollover
{
public:
    // The write, checked against the store as it is now, ready to commit.
    struct Prepared
    {
        WriteBatch batch;
        RolloverRecord record;
        NextTermOutcome outcome;
    };

    static NextTermPreview preview(BackendApp &app);
    // Checks the request against the store and builds its write; throws BackendError,
    // with nothing written, when the term or a student changed since the preview.
    static Prepared prepare(DocumentStore &store, const NextTermRequest &request, const QString &by,
                            const QDateTime &at, const QString &backupFile);
    // The signed-in administrator's rollover: checked, backed up on the embedded store,
    // then written.
    static NextTermOutcome open(BackendApp &app, const NextTermRequest &request);

    // The signed-in account's address; throws unless it is an administrator's.
    static QString administrator(BackendApp &app, const QString &what);
};

} // namespace vantora
