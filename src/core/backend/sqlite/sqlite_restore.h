#pragma once

#include "core/backend/sqlite/sqlite_backup.h"

namespace vantora {

// Puts a backup in the place of the store and its pictures. Nothing is replaced before
// the backup has passed checkSqliteBackup and while any program has the store open; the
// replaced store and pictures are kept in a folder "replaced-<date>-<time>" beside the
// store. Throws BackendError.
class SqliteRestore
{
public:
    struct Result
    {
        BackupContents restored;
        QString replacedFolder; // empty when there was nothing to replace
    };

    static Result run(const QString &backupFile, const QString &databasePath, const QString &storageDirectory);
};

} // namespace vantora
