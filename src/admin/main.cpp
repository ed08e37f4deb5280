/*
 * Parses the command line, picks the command and turns its outcome into an exit code. main answers
 * --version and --help by itself and hands the rest to run, which strips --settings and serves
 * three commands before a store is set up. The others go through a table and share one
 * CommandContext around a BackendApp. Commands report failure by throwing; main catches it,
 * flushes what was already printed and writes the message to standard error.
 */
#include "administrators.h"
#include "backup_command.h"
#include "core/backend/backend_error.h"
#include "core/backend/sqlite/sqlite_busy_wait.h"
#include "demo_command.h"
#include "export_list_command.h"
#include "find_command.h"
#include "import_command.h"
#include "pre_registration_intake.h"
#include "restore_command.h"
#include "school_copy_command.h"
#include "server_setup.h"
#include "settings_command.h"
#include "standard_output.h"
#include "store_export.h"
#include "vantora_version.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstring>

using namespace vantora;
using namespace vantora::admin;

namespace {

// Plain characters, so that main can print it before any Qt object exists. run() converts it with
// fromLatin1, so the text has to stay within Latin-1.
const char kUsage[] =
    "Usage: vantora-admin [--settings FILE] COMMAND\n"
    "       vantora-admin --version | --help\n"
    "Commands:\n"
    "  init-settings           write a deployment settings file with a new random initial\n"
    "                          account password, unless one exists already\n"
    "  admin add EMAIL         add an administrator (password read from the terminal or stdin)\n"
    "  admin remove EMAIL      remove an administrator\n"
    "  admin list              list the administrators\n"
    "  demo                    seed a demo school into an empty store\n"
    "  intake FILE.json        store pre-registrations sent by another program\n"
    "  export [FILE]           write every document as JSON\n"
    "  export-list LIST [GROUP] [--format csv|xlsx] FILE\n"
    "                          write a list as a spreadsheet: roster GROUP, students,\n"
    "                          teachers, outstanding, archive GROUP, events, payments\n"
    "  import FILE [--dry-run] [--mapping FILE] [--save-mapping FILE]\n"
    "              [--same-family ROW,...] [--keep-duplicates ROW,...] [--report FILE]\n"
    "                          import students and families from a CSV file\n"
    "  undo-import             remove exactly what the latest import created\n"
    "  find TEXT               the students, families, teachers and groups that the\n"
    "                          program's search finds, one per line\n"
    "  backup FILE             copy the store and its pictures into FILE, also while in use\n"
    "                          (on a server: pg_dump, with the owner's settings)\n"
    "  restore FILE            put a backup in the place of the store (no program may have it\n"
    "                          open); the replaced store is kept aside\n"
    "  server-setup [OPTIONS]  on the machine where PostgreSQL runs: create the school's\n"
    "                          database, owner and staff roles and tables, and write the\n"
    "                          owner's settings and those every staff machine needs\n"
    "                          (server-setup --help)\n"
    "  copy SOURCE TARGET [--replace]\n"
    "                          copy a whole school between the backends of two settings\n"
    "                          files (embedded store, server) and check the copy\n"
    "The settings file is VANTORA_SETTINGS when set, else the user's vantora/deployment.json.\n";

// A command run by hand or from a schedule waits for another program's long write
// rather than failing, and says that it waits.
void waitForOtherWriters()
{
    SqliteBusyWait::setLimit(std::chrono::hours(1));
    // The notice goes to standard error, which keeps it out of data that a command such as export
    // writes to standard output.
    SqliteBusyWait::setNotice([](const QString &message) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        std::fflush(stderr);
    });
}

// Takes args by value because it removes the --settings pair from its own copy.
void run(QStringList args, QTextStream &out)
{
    QString settingsPath = DeploymentSettings::filePath();
    // Recognized only in front of the command: "--settings a.json find x" leaves "find x" in args.
    // Placed later, it is passed on as an argument of the command.
    if (args.value(0) == QLatin1String("--settings")) {
        if (args.size() < 2)
            throw CommandError{QString::fromLatin1(kUsage), 2};
        settingsPath = args.at(1);
        args = args.mid(2);
    }
    const QString command = args.value(0);
    // These commands come before DeploymentSettings::load, since init-settings and server-setup
    // are there to write settings and may run when none exist. With extra arguments init-settings
    // falls through to the table, which doesn't hold it, and ends in the usage error.
    if (command == QLatin1String("init-settings") && args.size() == 1)
        return initSettings(settingsPath, out);
    if (command == QLatin1String("server-setup"))
        return runServerSetup(settingsPath, args.mid(1), out);
    // copy isn't given settingsPath: its own arguments name the settings files of both sides.
    if (command == QLatin1String("copy")) {
        waitForOtherWriters();
        return runSchoolCopy(args.mid(1), out);
    }
    const QMap<QString, std::function<void(CommandContext &)>> commands{
        {QStringLiteral("admin"), runAdministrators},
        {QStringLiteral("demo"), runDemo},
        {QStringLiteral("intake"), runIntake},
        {QStringLiteral("export"), runExport},
        {QStringLiteral("find"), runFind},
        {QStringLiteral("import"), runImport},
        {QStringLiteral("undo-import"), runUndoImport},
        {QStringLiteral("export-list"), runExportList},
        {QStringLiteral("backup"), runBackup},
        {QStringLiteral("restore"), runRestore}};
    // Checked before the settings are loaded, so a mistyped or missing command gets the usage text
    // and exit code 2, whatever state the settings are in.
    if (!commands.contains(command))
        throw CommandError{QString::fromLatin1(kUsage), 2};
    // Set before the app is constructed, so that the limit and the notice already hold for
    // whatever it opens.
    waitForOtherWriters();
    BackendApp app(DeploymentSettings::load(settingsPath));
    // The context only refers to app and out, so both must outlive the command's call. mid(1)
    // drops the command's name.
    CommandContext context{app, args.mid(1), out};
    commands.value(command)(context);
}

// Returns the exit code it was given, so that main can print and return in one statement.
int fail(const QString &message, int exitCode)
{
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    return exitCode;
}

} // namespace

int main(int argc, char **argv)
{
    // Answered before settings or a store are looked at.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("vantora-admin %s\n", VANTORA_VERSION);
        return 0;
    }
    // Only a lone --help is answered here. "server-setup --help" has argc 3 and reaches
    // runServerSetup with its own help option.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // A reader that stops early (export | head) makes writes fail with "Broken pipe",
    // which is reported, instead of ending the tool without a word.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication application(argc, argv);
    StandardOutput out;
    try {
        run(application.arguments().mid(1), out.stream());
        // Inside the try, so that an exception from finishing the output is reported like a
        // command's own failure; 0 is returned only once this call has come back.
        out.finish();
        return 0;
    } catch (const CommandError &error) {
        // What the command printed so far goes out before the message, so the two appear in order
        // on a terminal. The other handlers do the same.
        out.stream().flush();
        return fail(error.message, error.exitCode);
    } catch (const BackendError &error) {
        out.stream().flush();
        return fail(QStringLiteral("Error: ") + error.message(), 1);
    } catch (const std::exception &error) {
        // CommandError is a plain struct and would not be caught here, hence its own handler
        // above, which also keeps its exit code. The failures caught here and as BackendError end
        // with 1.
        out.stream().flush();
        return fail(QStringLiteral("Error: ") + QString::fromLocal8Bit(error.what()), 1);
    }
}
