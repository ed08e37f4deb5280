#pragma once

#include "core/backend/sqlite/sqlite_backup.h"

namespace vantora {

// Reads a backup file through and says whether it can replace a store: SQLite's
// integrity check, the store's application id, a schema this program knows, every table
// of the store and the pictures, and picture paths that stay inside the storage folder.
// Throws BackendError naming what is wrong; changes nothing.
BackupContents checkSqliteBackup(const QString &backupFile);

} // namespace vantora
