/*
 * Restores the one backup file it is given through ServerBackup or SqliteRestore, as the loaded
 * settings choose, then prints the restored counts and where the replaced data is kept.
 */
#include "restore_command.h"

#include "core/backend/sqlite/sqlite_restore.h"
#include "server_backup.h"

namespace vantora::admin {

void runRestore(CommandContext &context)
{
    if (context.arguments.size() != 1)
        throw CommandError{QStringLiteral("Usage: vantora-admin restore FILE"), 2};
    const DeploymentSettings &settings = context.app.settings();
    const QString backup = context.arguments.first();
    if (settings.backend == BackendKind::Server) {
        // Filled by restore() through the pointer, so it is read only after that call has
        // returned.
        QString replaced;
        const ServerBackup::Counts restored = ServerBackup(settings.server).restore(backup, &replaced);
        context.out << "Restored " << restored.documents << " documents, " << restored.accounts << " accounts and "
                    << restored.pictures << " pictures from " << backup << " into the database "
                    << settings.server.database << "\n"
                    << "The replaced school is kept in " << replaced << "\n";
        // Without this return a server deployment would go on to restore into the embedded store's
        // paths.
        return;
    }
    const SqliteRestore::Result result = SqliteRestore::run(backup, settings.databasePath(), settings.storageDirectory());
    context.out << "Restored " << result.restored.documents << " documents, " << result.restored.accounts
                << " accounts and " << result.restored.pictures << " pictures from " << backup << "\n";
    // An empty folder name means there is no kept copy to point to, so the line is left out.
    if (!result.replacedFolder.isEmpty())
        context.out << "The replaced store and pictures are kept in " << result.replacedFolder << "\n";
}

} // namespace vantora::admin
