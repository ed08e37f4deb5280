/*
 * Names, writes and describes the copy of an embedded school that a rollover can be taken back to.
 * make() derives a file name from the given moment, creates the folder, has the database and its
 * storage directory written there and returns the path. The undo later hands a recorded path to
 * advice(), which turns it into instructions for staff.
 */
#include "core/services/rollover_backup.h"

#include "core/backend/backend_error.h"
#include "core/backend/private_files.h"
#include "core/backend/sqlite/sqlite_backup.h"

#include <QFileInfo>

namespace vantora {

QString RolloverBackup::folder(const DeploymentSettings &settings)
{
    return QFileInfo(settings.databasePath()).absolutePath() + QStringLiteral("/backups");
}

QString RolloverBackup::make(const DeploymentSettings &settings, const QDateTime &at)
{
    const QString stem =
        folder(settings) + QStringLiteral("/before-rollover-") + at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    // Never over an earlier rollover's backup, even one made the same second.
    QString file = stem + QStringLiteral(".sqlite3");
    // The first clash gives "before-rollover-2026-06-30-140512-2.sqlite3", the next one "-3", and
    // so on until a name is free.
    for (int n = 2; QFileInfo::exists(file); ++n)
        file = stem + QStringLiteral("-%1.sqlite3").arg(n);
    try {
        private_files::ensureOwnFolder(folder(settings));
        SqliteBackup::write(settings.databasePath(), settings.storageDirectory(), file);
    } catch (const BackendError &error) {
        // The message promises that nothing was written, which holds only if the caller makes the
        // backup before its own first write.
        throw BackendError(QStringLiteral("No backup of the school could be made, so nothing was written: %1")
                               .arg(error.message()));
    }
    return file;
}

QString RolloverBackup::advice(bool embedded, const QString &backupFile)
{
    if (!embedded || backupFile.isEmpty())
        return QStringLiteral("The school's server was not backed up by the program before the rollover: go back to "
                              "the server's own backup (pg_dump), as the README's \"Backups\" section says.");
    return QStringLiteral("The school as it was before the rollover is kept in the backup %1. To go back to it, close "
                          "Vantora and run: vantora-admin restore %1 (whatever was written since the rollover is "
                          "then lost).")
        .arg(backupFile);
}

} // namespace vantora
