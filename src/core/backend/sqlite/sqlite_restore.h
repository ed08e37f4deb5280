#pragma once

#include "core/backend/sqlite/sqlite_backup.h"

#include <functional>

namespace vantora {

// Puts a backup in the place of the store and its pictures. Nothing is replaced before
// the backup has passed checkSqliteBackup and while any program has the store open; the
// replaced store and pictures are kept in a folder "replaced-<date>-<time>" beside the
// store. The moves follow a journal (SqliteRestoreJournal): a restore cut short is
// finished or rolled back by the next opening of the store. Picture URLs are changed to
// the storage folder restored to. Throws BackendError.
class SqliteRestore
{
public:
    struct Result
    {
        BackupContents restored;
        QString replacedFolder; // empty when there was nothing to replace
    };

    static Result run(const QString &backupFile, const QString &databasePath, const QString &storageDirectory);

    // Called after each step that changes files, with what was done; for tests that cut
    // a restore short.
    static void setStepHook(std::function<void(const QString &step)> hook);
};

} // namespace vantora
