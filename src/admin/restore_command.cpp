/*
 * Checks the command line and the kind of backend, then passes the backup and the configured
 * database and picture paths to SqliteRestore and reports its counts.
 */
#include "restore_command.h"

#include "core/backend/sqlite/sqlite_restore.h"

namespace vantora::admin {

void runRestore(CommandContext &context)
{
    if (context.arguments.size() != 1)
        throw CommandError{QStringLiteral("Usage: vantora-admin restore FILE"), 2};
    // This has to precede the restore, since the paths used below describe an embedded store.
    requireEmbeddedStore(context, QStringLiteral("restore"));
    const DeploymentSettings &settings = context.app.settings();
    const QString backup = context.arguments.first();
    const SqliteRestore::Result result = SqliteRestore::run(backup, settings.databasePath(), settings.storageDirectory());
    context.out << "Restored " << result.restored.documents << " documents, " << result.restored.accounts
                << " accounts and " << result.restored.pictures << " pictures from " << backup << "\n";
    // An empty folder name means there is no set-aside copy to mention.
    if (!result.replacedFolder.isEmpty())
        context.out << "The replaced store and pictures are kept in " << result.replacedFolder << "\n";
}

} // namespace vantora::admin
