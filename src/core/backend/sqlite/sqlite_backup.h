#pragma once

#include <QString>
#include <QStringList>

namespace vantora {

class SqliteConnection;

// What a store or a backup holds.
struct BackupContents
{
    qint64 documents = 0;
    qint64 accounts = 0;
    qint64 pictures = 0;
    // Files of the pictures folder that were not backed up, each with why: what a
    // restore would refuse is left out when the backup is made, not found at restore.
    QStringList leftOut;
};

// A backup is one SQLite file: a consistent copy of the store, made through SQLite's
// online backup API while programs keep using the store, with a table "backup_files" that
// holds every picture (its path below the storage folder and its bytes).
class SqliteBackup
{
public:
    static constexpr const char *FilesTable = "backup_files";

    // Writes the backup to target, a regular file that is replaced whole (written beside
    // it as ".vantora-backup-XXXXXX" and renamed), readable by its owner only. Such files
    // that an earlier backup left there, killed or failed, are removed first. Throws
    // BackendError.
    static BackupContents write(const QString &databasePath, const QString &storageDirectory,
                               const QString &target);
    // Counts documents and accounts; pictures too when the file is a backup.
    static BackupContents contents(SqliteConnection &connection);
};

} // namespace vantora
