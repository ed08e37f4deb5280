#include "administrators.h"
#include "core/backend/backend_error.h"
#include "core/demo/demo_school.h"
#include "fresh_settings.h"
#include "pre_registration_intake.h"
#include "school_copy_command.h"
#include "server_setup.h"
#include "store_export.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

using namespace vantora;
using namespace vantora::admin;

namespace {

const char kUsage[] =
    "Usage: vantora-admin [--settings FILE] COMMAND\n"
    "Commands:\n"
    "  init-settings           write a deployment settings file with a new random initial\n"
    "                          account password, unless one exists already\n"
    "  admin add EMAIL         add an administrator (password read from the terminal or stdin)\n"
    "  admin remove EMAIL      remove an administrator\n"
    "  admin list              list the administrators\n"
    "  demo                    seed a demo school into an empty store\n"
    "  intake FILE.json        store pre-registrations sent by another program\n"
    "  export [FILE]           write every document as JSON\n"
    "  server-setup [OPTIONS]  on the machine where PostgreSQL runs: create the school's\n"
    "                          database, login role and tables, and write the settings\n"
    "                          every staff machine needs (server-setup --help)\n"
    "  copy SOURCE TARGET [--replace]\n"
    "                          copy a whole school between the backends of two settings\n"
    "                          files (embedded store, server) and check the copy\n"
    "The settings file is VANTORA_SETTINGS when set, else the user's vantora/deployment.json.\n";

void initSettings(const QString &path, QTextStream &out)
{
    if (QFileInfo::exists(path)) {
        out << "Deployment settings already exist at " << path << "\n";
        return;
    }
    freshDeploymentSettings().save(path);
    out << "Wrote deployment settings to " << path << "\n";
}

void runDemo(CommandContext &context)
{
    if (!context.arguments.isEmpty())
        throw CommandError{QStringLiteral("Usage: vantora-admin demo"), 2};
    const DemoCredentials credentials = runNow(context.app, [](BackendApp &a) { return seedDemoSchool(a); });
    context.out << "Demo school ready.\n"
                << "Sign in as: " << credentials.email << "\n"
                << "Password:   " << credentials.password << "\n";
}

int run(QStringList args, QTextStream &out)
{
    QString settingsPath = DeploymentSettings::filePath();
    if (args.value(0) == QLatin1String("--settings")) {
        if (args.size() < 2)
            throw CommandError{QString::fromLatin1(kUsage), 2};
        settingsPath = args.at(1);
        args = args.mid(2);
    }
    const QString command = args.value(0);
    if (command == QLatin1String("init-settings") && args.size() == 1) {
        initSettings(settingsPath, out);
        return 0;
    }
    if (command == QLatin1String("server-setup")) {
        runServerSetup(settingsPath, args.mid(1), out);
        return 0;
    }
    if (command == QLatin1String("copy")) {
        runSchoolCopy(args.mid(1), out);
        return 0;
    }
    const QMap<QString, std::function<void(CommandContext &)>> commands{
        {QStringLiteral("admin"), runAdministrators},
        {QStringLiteral("demo"), runDemo},
        {QStringLiteral("intake"), runIntake},
        {QStringLiteral("export"), runExport}};
    if (!commands.contains(command))
        throw CommandError{QString::fromLatin1(kUsage), 2};
    BackendApp app(DeploymentSettings::load(settingsPath));
    CommandContext context{app, args.mid(1), out};
    commands.value(command)(context);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    try {
        return run(application.arguments().mid(1), out);
    } catch (const CommandError &error) {
        out.flush();
        std::fprintf(stderr, "%s\n", error.message.toLocal8Bit().constData());
        return error.exitCode;
    } catch (const BackendError &error) {
        out.flush();
        std::fprintf(stderr, "Error: %s\n", error.message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception &error) {
        out.flush();
        std::fprintf(stderr, "Error: %s\n", error.what());
        return 1;
    }
}
