/*
 * Decides whether a backup file can be restored, going from the general to the particular: the
 * file exists, SQLite finds it sound, it carries the right application id, its tables are there,
 * its schema is in range and its picture paths are acceptable. The first failure ends the check
 * with a BackendError. Only a file that passes is counted by SqliteBackup::contents, which queries
 * tables already known to exist.
 */
#include "core/backend/sqlite/sqlite_backup_check.h"

#include "core/backend/backend_error.h"
#include "core/backend/object_path.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_file_identity.h"
#include "core/backend/sqlite/sqlite_schema.h"
#include "core/backend/sqlite/sqlite_statement_guard.h"

#include <QFileInfo>

namespace vantora {

namespace {

// Includes the pictures' table, so a plain copy of a store without it is refused as incomplete.
constexpr const char *RequiredTables[] = {"meta", "documents", "field_index", "collection_changes",
                                          "accounts", "sign_in_tokens", SqliteBackup::FilesTable};

QString integrityProblem(SqliteConnection &backup)
{
    SqliteStatement &stmt = backup.prepare("PRAGMA integrity_check(1)");
    SqliteStatementGuard guard(stmt);
    const QString result = stmt.step() ? stmt.text(0) : QStringLiteral("no answer");
    return result == QLatin1String("ok") ? QString() : result;
}

void checkPicturePaths(SqliteConnection &backup, const QString &file)
{
    SqliteStatement &stmt = backup.prepare("SELECT path FROM backup_files");
    SqliteStatementGuard guard(stmt);
    while (stmt.step()) {
        try {
            // The same check that SqliteBackup applies when it writes, where refused paths are
            // left out.
            checkObjectPath(stmt.text(0));
        } catch (const BackendError &error) {
            throw BackendError(QStringLiteral("The backup %1 holds a picture whose place is unsafe: %2")
                                   .arg(file, error.message()));
        }
    }
}

void checkContent(SqliteConnection &backup, const QString &file)
{
    if (const QString problem = integrityProblem(backup); !problem.isEmpty())
        throw BackendError(QStringLiteral("The backup %1 is damaged: %2").arg(file, problem));
    if (SqliteFileIdentity::applicationId(backup) != SqliteFileIdentity::ApplicationId)
        throw BackendError(QStringLiteral("%1 is not a Vantora backup.").arg(file));
    for (const char *table : RequiredTables)
        if (!backup.hasTable(QString::fromLatin1(table)))
            throw BackendError(QStringLiteral("%1 is not a complete Vantora backup: it has no table \"%2\".")
                                   .arg(file, QString::fromLatin1(table)));
    // Both ends count as readable: 1 and CurrentVersion pass, 0 and CurrentVersion + 1 do not.
    const int version = SqliteSchema::version(backup);
    if (version < 1 || version > SqliteSchema::CurrentVersion)
        throw BackendError(QStringLiteral("The backup %1 has schema %2; this program reads schemas 1 to %3.")
                               .arg(file)
                               .arg(version)
                               .arg(SqliteSchema::CurrentVersion));
    // Must follow the table check, as it selects from backup_files.
    checkPicturePaths(backup, file);
}

} // namespace

BackupContents checkSqliteBackup(const QString &backupFile)
{
    if (!QFileInfo(backupFile).isFile())
        throw BackendError(QStringLiteral("There is no backup file at %1.").arg(backupFile));
    try {
        SqliteConnection backup(backupFile, SqliteConnection::Access::ReadOnly);
        checkContent(backup, backupFile);
        return SqliteBackup::contents(backup);
    } catch (const BackendError &error) {
        // Errors from checkContent already name the file and pass unchanged; those from SQLite's
        // side may not, and get the path put in front.
        if (error.message().contains(backupFile))
            throw;
        throw BackendError(QStringLiteral("%1 cannot be read as a Vantora backup: %2").arg(backupFile, error.message()));
    }
}

} // namespace vantora
