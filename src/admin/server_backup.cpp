/*
 * Saves a school's database to a file and brings one back by running PostgreSQL's command-line
 * tools as child processes. The tools are started through runTool, which hands them the connection
 * settings and turns a failed run into a CommandError, while a separate PostgresConnection
 * supplies snapshots, counts and checks. A backup is dumped under a temporary name and moved into
 * place at the end. A restore does its checks first, then dumps the present school, and only then
 * pipes the backup's SQL into psql, after which the schema and the staff role's rights are settled
 * again.
 */
#include "server_backup.h"

#include "command_context.h"
#include "core/backend/server/postgres_connection.h"
#include "core/backend/server/postgres_privileges.h"
#include "core/backend/server/postgres_schema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

#include <sys/stat.h>

namespace vantora::admin {

namespace {

// The school's own tables: a backup without them is not one of a school.
const QStringList kSchoolTables = {QStringLiteral("meta"), QStringLiteral("documents"), QStringLiteral("accounts"),
                                   QStringLiteral("objects")};

// libpq's variables, so that the password is in no command line.
QProcessEnvironment environmentFor(const ServerSettings &server)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGHOST"), server.host);
    environment.insert(QStringLiteral("PGPORT"), QString::number(server.port));
    environment.insert(QStringLiteral("PGDATABASE"), server.database);
    environment.insert(QStringLiteral("PGUSER"), server.user);
    environment.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("vantora-admin"));
    // Empty values are left out instead of being set to nothing, so libpq falls back on the
    // inherited environment or its own defaults, for a password on ~/.pgpass for example.
    if (!server.password.isEmpty())
        environment.insert(QStringLiteral("PGPASSWORD"), server.password);
    if (!server.sslMode.isEmpty())
        environment.insert(QStringLiteral("PGSSLMODE"), server.sslMode);
    if (!server.sslRootCert.isEmpty())
        environment.insert(QStringLiteral("PGSSLROOTCERT"), server.sslRootCert);
    return environment;
}

// Runs a PostgreSQL tool to its end; its output, or CommandError with what it said.
QByteArray runTool(const ServerSettings &server, const QString &tool, const QStringList &arguments,
                   QProcess *feeder = nullptr)
{
    // With a feeder the two processes form a pipe, feeder into tool, which has to be joined before
    // either starts. The feeder starts only once the tool runs; if the tool cannot start, the
    // feeder is left unstarted and the error below names the tool.
    QProcess process;
    process.setProcessEnvironment(environmentFor(server));
    if (feeder)
        feeder->setStandardOutputProcess(&process);
    // What the tools write is the school's: readable by its owner only from the start.
    const ::mode_t previous = ::umask(077);
    process.start(tool, arguments);
    if (feeder && process.waitForStarted())
        feeder->start();
    ::umask(previous);
    if (!process.waitForStarted())
        throw CommandError{QStringLiteral("Cannot run %1 (Debian package postgresql-client): %2")
                               .arg(tool, process.errorString())};
    // The timeout of -1 means waiting without limit, since the time a dump or restore takes grows
    // with the school.
    if (feeder && !feeder->waitForFinished(-1))
        throw CommandError{QStringLiteral("%1 failed: %2").arg(feeder->program(), feeder->errorString())};
    process.waitForFinished(-1);
    const QByteArray output = process.readAllStandardOutput();
    const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // The feeder is judged before the tool, so when both fail the message names the start of the
    // pipe, where the trouble began.
    if (feeder && (feeder->exitStatus() != QProcess::NormalExit || feeder->exitCode() != 0))
        throw CommandError{QStringLiteral("%1 failed: %2")
                               .arg(feeder->program(), QString::fromLocal8Bit(feeder->readAllStandardError()).trimmed())};
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw CommandError{QStringLiteral("%1 failed: %2").arg(tool, said)};
    return output;
}

// One statement holds all three counts, so they agree with each other even outside a transaction.
// The columns follow the order of the fields in Counts, the objects table filling pictures.
ServerBackup::Counts countsOf(PostgresConnection &connection)
{
    const PostgresResult counts = connection.exec("SELECT (SELECT count(*) FROM documents)::bigint,"
                                                  " (SELECT count(*) FROM accounts)::bigint,"
                                                  " (SELECT count(*) FROM objects)::bigint");
    return {counts.integer(0, 0), counts.integer(0, 1), counts.integer(0, 2)};
}

// The umask in runTool shapes only files that are newly created; this also covers one that existed
// before the tool wrote to it.
void makePrivate(const QString &file)
{
    if (!QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw CommandError{QStringLiteral("Cannot make %1 readable by its owner only.").arg(file)};
}

} // namespace

void ServerBackup::dumpTo(const QString &file, const QString &snapshot)
{
    QStringList arguments{QStringLiteral("--format=custom"), QStringLiteral("--no-owner"),
                          QStringLiteral("--no-privileges"), QStringLiteral("--file=") + file};
    // Without a snapshot name pg_dump takes a snapshot of its own. With one, the transaction that
    // exported it must stay open until the dump is done.
    if (!snapshot.isEmpty())
        arguments << QStringLiteral("--snapshot=") + snapshot;
    runTool(m_owner, QStringLiteral("pg_dump"), arguments);
    makePrivate(file);
}

ServerBackup::Counts ServerBackup::backup(const QString &file)
{
    const QFileInfo target(file);
    // The temporary file lies in the target's own folder, so that the later rename stays within
    // one file system. It is closed only so that pg_dump can write to it by name; if anything
    // below throws, its destructor removes the partial dump.
    QTemporaryFile partial(target.absoluteDir().filePath(QStringLiteral(".vantora-backup-XXXXXX")));
    if (!partial.open())
        throw CommandError{QStringLiteral("Cannot write into %1: %2").arg(target.absolutePath(), partial.errorString())};
    partial.close();

    // The counts and the dump see the same moment: pg_dump takes this transaction's snapshot.
    PostgresConnection connection(m_owner);
    Counts counts;
    connection.transaction([&] {
        // This has to come before the transaction's first query. Under the default isolation level
        // each statement would see a newer state, and the counts could differ from the dump.
        connection.execScript("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY");
        const QString snapshot = connection.exec("SELECT pg_export_snapshot()").text(0, 0);
        counts = countsOf(connection);
        dumpTo(partial.fileName(), snapshot);
    });
    // QFile::rename does not overwrite, so an older file of this name has to go first. That
    // happens only after the dump has succeeded.
    QFile::remove(file);
    if (!QFile::rename(partial.fileName(), file))
        throw CommandError{QStringLiteral("Cannot put the backup in place as %1.").arg(file)};
    partial.setAutoRemove(false);
    return counts;
}

ServerBackup::Counts ServerBackup::restore(const QString &file, QString *replacedFile)
{
    if (!QFileInfo(file).isFile())
        throw CommandError{QStringLiteral("There is no backup file %1.").arg(file)};
    // Listing only reads the archive's table of contents and touches no database. The spaces
    // around the search text matter: an entry "TABLE DATA public meta" does not count as the table
    // meta, nor does a table whose name merely starts with it.
    const QString list = QString::fromUtf8(runTool(m_owner, QStringLiteral("pg_restore"), {QStringLiteral("--list"), file}));
    for (const QString &table : kSchoolTables)
        if (!list.contains(QStringLiteral(" TABLE public %1 ").arg(table)))
            throw CommandError{QStringLiteral("%1 is not a backup of a school's server: it holds no table %2."
                                              " Nothing was changed.").arg(file, table)};

    PostgresConnection connection(m_owner);
    // The DROP OWNED BY further down removes everything the connected role owns in this database,
    // so the role must own nothing but the school.
    if (connection.exec("SELECT rolsuper FROM pg_roles WHERE rolname = current_user").boolean(0, 0))
        throw CommandError{QStringLiteral("Restore with the owner's settings that server-setup wrote: the role %1 is a"
                                          " superuser, which owns more than the school. Nothing was changed.")
                               .arg(m_owner.user)};
    // This connection is left out of the count by its own process id; sessions of every other role
    // and program on the database count.
    const qint64 others = connection
                              .exec("SELECT count(*)::bigint FROM pg_stat_activity WHERE datname = current_database()"
                                    " AND pid <> pg_backend_pid()")
                              .integer(0, 0);
    if (others > 0)
        throw CommandError{QStringLiteral("%1 other connections use the school's database (Vantora on staff"
                                          " computers?): close them first. Nothing was changed.").arg(others)};
    const QString staffRole = PostgresPrivileges::staffRole(connection);

    // What it replaces is kept, as a backup of its own beside the one restored.
    // A name of its own, also for two restores within a second (the second may restore
    // what the first replaced).
    const QString stem = QFileInfo(file).absoluteDir().filePath(
        QStringLiteral("replaced-%1-%2")
            .arg(m_owner.database, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    QString replaced = stem + QStringLiteral(".dump");
    // If STEM.dump and STEM-2.dump both exist, the loop ends with STEM-3.dump.
    for (int n = 2; QFileInfo::exists(replaced); ++n)
        replaced = stem + QStringLiteral("-%1.dump").arg(n);
    dumpTo(replaced, QString());
    // Set only once the dump is complete, so a caller that sees an exception before this point
    // finds its string unchanged.
    if (replacedFile)
        *replacedFile = replaced;

    // One transaction: the school is the old one or the restored one, whole.
    QProcess script;
    // runTool sets the environment of the tool only, so the feeder gets its own here. Without a
    // database named in its arguments, pg_restore writes the SQL to its output instead of
    // connecting.
    script.setProcessEnvironment(environmentFor(m_owner));
    script.setProgram(QStringLiteral("pg_restore"));
    script.setArguments({QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"), QStringLiteral("--file=-"), file});
    // psql works through --command and --file in the order given, so the old objects are dropped
    // before the restored ones are created. ON_ERROR_STOP makes the first failing statement end
    // the run, and the single transaction then takes the drop back too.
    runTool(m_owner, QStringLiteral("psql"),
            {QStringLiteral("--no-psqlrc"), QStringLiteral("--quiet"), QStringLiteral("--single-transaction"),
             QStringLiteral("--set=ON_ERROR_STOP=1"), QStringLiteral("--command=DROP OWNED BY CURRENT_USER"),
             QStringLiteral("--file=-")},
            &script);

    // psql has committed by now: an error from here on leaves the restored school in place, with
    // the replaced one in its dump.
    PostgresConnection restored(m_owner);
    PostgresSchema::ensure(restored);
    PostgresSchema::settleAfterBulkWrite(restored);
    // The dump carries no privileges, so the staff role has to be granted its rights anew. The
    // role found before the replacement is preferred; the restored database is asked only if there
    // was none.
    const QString grantee = staffRole.isEmpty() ? PostgresPrivileges::staffRole(restored) : staffRole;
    if (!grantee.isEmpty())
        restored.transaction([&] { PostgresPrivileges::grantToStaff(restored, grantee); });
    return countsOf(restored);
}

} // namespace vantora::admin
