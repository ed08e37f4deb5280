/*
 * Accepts exactly one FILE argument, lets the deployment's backend choose between ServerBackup and
 * SqliteBackup, and prints the counts that the chosen one returns.
 */
#include "backup_command.h"

#include "core/backend/sqlite/sqlite_backup.h"
#include "server_backup.h"

namespace vantora::admin {

void runBackup(CommandContext &context)
{
    if (context.arguments.size() != 1)
        throw CommandError{QStringLiteral("Usage: vantora-admin backup FILE"), 2};
    const DeploymentSettings &settings = context.app.settings();
    const QString target = context.arguments.first();
    // The server branch has to return, or the embedded store's backup would then be written to the
    // same target.
    if (settings.backend == BackendKind::Server) {
        const ServerBackup::Counts saved = ServerBackup(settings.server).backup(target);
        context.out << "Backed up " << saved.documents << " documents, " << saved.accounts << " accounts and "
                    << saved.pictures << " pictures of the database " << settings.server.database << " to " << target
                    << "\n";
        return;
    }
    const BackupContents saved = SqliteBackup::write(settings.databasePath(), settings.storageDirectory(), target);
    context.out << "Backed up " << saved.documents << " documents, " << saved.accounts << " accounts and "
                << saved.pictures << " pictures to " << target << "\n";
    // Files left out don't fail the command: they are listed after the counts, and it still
    // returns normally.
    if (!saved.leftOut.isEmpty()) {
        context.out << "Left out " << saved.leftOut.size() << " files of the pictures folder that a restore would refuse:\n";
        for (const QString &entry : saved.leftOut)
            context.out << "  " << entry << "\n";
    }
}

} // namespace vantora::admin
