#include "server_setup.h"

#include "core/backend/backend_error.h"
#include "core/backend/server/postgres_school_setup.h"
#include "core/fresh_settings.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSysInfo>

namespace vantora::admin {

namespace {

const char kSetupUsage[] =
    "Usage: vantora-admin [--settings FILE] server-setup [--host HOST] [--port PORT] [--admin-user USER]\n"
    "                     [--database NAME] [--role NAME] [--address ADDRESS] [--new-password]\n"
    "  --host, --port    how to reach PostgreSQL on this machine (default: its local socket, port 5432)\n"
    "  --admin-user      a PostgreSQL superuser (default postgres; its password from ~/.pgpass)\n"
    "  --database        the school's database (default vantora)\n"
    "  --role            the login role staff machines use (default vantora)\n"
    "  --address         how staff machines reach this server (default: this machine's name)\n"
    "  --new-password    give an existing role a new generated password\n";

constexpr int minimumServerVersion = 110000;
constexpr int rolePasswordLength = 32;

struct SetupOptions
{
    ServerSettings admin;
    QString database = QStringLiteral("vantora");
    QString role = QStringLiteral("vantora");
    QString address;
    bool newPassword = false;
};

[[noreturn]] void usage()
{
    throw CommandError{QString::fromLatin1(kSetupUsage), 2};
}

SetupOptions parseOptions(const QStringList &arguments)
{
    SetupOptions options;
    options.admin.user = QStringLiteral("postgres");
    options.admin.database = QStringLiteral("postgres");
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &option = arguments[i];
        if (option == u"--new-password") {
            options.newPassword = true;
            continue;
        }
        if (i + 1 >= arguments.size())
            usage();
        const QString value = arguments[++i];
        bool portOk = true;
        if (option == u"--host")
            options.admin.host = value;
        else if (option == u"--port")
            options.admin.port = value.toInt(&portOk);
        else if (option == u"--admin-user")
            options.admin.user = value;
        else if (option == u"--database")
            options.database = value;
        else if (option == u"--role")
            options.role = value;
        else if (option == u"--address")
            options.address = value;
        else
            usage();
        if (!portOk || options.admin.port < 1 || options.admin.port > 65535)
            usage();
    }
    if (options.address.isEmpty())
        options.address = options.admin.host.isEmpty() || options.admin.host.startsWith(u'/')
            ? QSysInfo::machineHostName()
            : options.admin.host;
    return options;
}

// Names go into statements (quoted by libpq as well), so only plain ones are accepted.
void checkName(const QString &what, const QString &name)
{
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("[a-z_][a-z0-9_]{0,62}")));
    if (!plain.match(name).hasMatch())
        throw CommandError{QStringLiteral("The %1 name \"%2\" must be 1 to 63 lower-case letters, digits or '_',"
                                          " not starting with a digit.").arg(what, name)};
}

// The folders stay as the file words them: loading makes them absolute paths of this
// machine's user, which the staff machines the file is copied to do not share.
DeploymentSettings loadOrCreate(const QString &path)
{
    if (!QFileInfo::exists(path))
        return freshDeploymentSettings();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BackendError(QStringLiteral("Cannot read the deployment settings file %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw BackendError(QStringLiteral("Cannot read the deployment settings file %1: %2").arg(path, file.errorString()));
    DeploymentSettings settings = DeploymentSettings::parse(bytes, path);
    const QJsonObject raw = QJsonDocument::fromJson(bytes).object();
    settings.dataDirectory = raw.value(QLatin1String("dataDirectory")).toString();
    settings.profileDirectory = raw.value(QLatin1String("profileDirectory")).toString();
    return settings;
}

// The role's password as the settings will hold it: a new one when the role is new or
// one is asked for, else the one the settings file already holds for it.
QString settleRole(PostgresSchoolSetup &server, const SetupOptions &options, const DeploymentSettings &settings,
                   QTextStream &out)
{
    const bool exists = server.roleExists(options.role);
    if (exists && !options.newPassword) {
        const bool known = settings.server.user == options.role && !settings.server.password.isEmpty();
        if (!known)
            throw CommandError{QStringLiteral("The role %1 exists already and the settings file does not hold its"
                                              " password. Run again with --new-password to give it a new one (every"
                                              " staff machine then needs the new settings).").arg(options.role)};
        out << "The login role " << options.role << " exists already; its password stays as it is.\n";
        return settings.server.password;
    }
    const QString password = randomSecret(rolePasswordLength);
    server.setRolePassword(options.role, password, exists);
    out << (exists ? "Gave the login role " : "Created the login role ") << options.role
        << " a new generated password.\n";
    return password;
}

void settleDatabase(PostgresSchoolSetup &server, const SetupOptions &options, QTextStream &out)
{
    const std::optional<QString> owner = server.databaseOwner(options.database);
    if (!owner) {
        server.createDatabase(options.database, options.role);
        out << "Created the database " << options.database << ".\n";
    } else if (*owner != options.role) {
        throw CommandError{QStringLiteral("The database %1 exists already and belongs to %2, not to %3; choose"
                                          " another name with --database.")
                               .arg(options.database, *owner, options.role)};
    } else {
        out << "The database " << options.database << " exists already.\n";
    }
    // The school is nobody else's business on a shared server.
    server.closeToOthers(options.database);
    // The tables belong to the role, so that later versions of the program can change them.
    const int version = server.ensureTablesOwnedBy(options.database, options.role);
    out << "The school's tables are in place (schema version " << version << ").\n";
}

// Other machines reach the server only through the network, which a fresh PostgreSQL
// does not listen on.
void adviseOnNetwork(PostgresSchoolSetup &server, const SetupOptions &options, QTextStream &out)
{
    if (options.address.startsWith(u'/'))
        return;
    const QString listening = server.setting(QStringLiteral("listen_addresses"));
    if (listening == u"localhost" || listening == u"127.0.0.1" || listening.isEmpty()) {
        out << "Note: PostgreSQL listens only on \"" << listening << "\", so other machines cannot reach it yet.\n"
            << "  In " << server.setting(QStringLiteral("config_file")) << " set: listen_addresses = '*'\n";
    }
    out << "  Make sure " << server.setting(QStringLiteral("hba_file"))
        << " lets the staff machines in, for example:\n"
        << "    host " << options.database << " " << options.role << " 192.168.0.0/16 scram-sha-256\n"
        << "  then restart PostgreSQL (systemctl restart postgresql).\n";
}

void checkSettings(const ServerSettings &settings, QTextStream &out)
{
    if (const std::optional<QString> failure = PostgresSchoolSetup::signInFailure(settings))
        out << "Warning: these settings do not work from this machine yet: " << *failure << "\n";
    else
        out << "Checked: the role signs in with these settings from this machine.\n";
}

void printSettings(const ServerSettings &server, const QString &settingsPath, QTextStream &out)
{
    out << "\nEach staff machine needs these deployment settings:\n"
        << "  \"backend\": \"server\",\n"
        << "  \"server\": {\"host\": \"" << server.host << "\", \"port\": " << server.port << ", \"database\": \""
        << server.database << "\", \"user\": \"" << server.user << "\", \"password\": (in the file)}\n"
        << "They are written, password included, to " << settingsPath << " (readable by its owner only).\n"
        << "Copy that file to each staff machine as ~/.config/vantora/deployment.json, or name it in\n"
        << "VANTORA_SETTINGS, and keep it readable by its owner only (chmod 600).\n";
}

} // namespace

void runServerSetup(const QString &settingsPath, const QStringList &arguments, QTextStream &out)
{
    const SetupOptions options = parseOptions(arguments);
    checkName(QStringLiteral("database"), options.database);
    checkName(QStringLiteral("role"), options.role);
    DeploymentSettings settings = loadOrCreate(settingsPath);

    PostgresSchoolSetup server(options.admin);
    if (server.serverVersion() < minimumServerVersion)
        throw CommandError{QStringLiteral("PostgreSQL %1 is too old: the school's server needs version 11 or newer.")
                               .arg(server.serverVersion() / 10000)};

    const QString password = settleRole(server, options, settings, out);
    settleDatabase(server, options, out);

    settings.backend = BackendKind::Server;
    settings.server.host = options.address;
    settings.server.port = options.admin.port;
    settings.server.database = options.database;
    settings.server.user = options.role;
    settings.server.password = password;
    settings.save(settingsPath);

    adviseOnNetwork(server, options, out);
    checkSettings(settings.server, out);
    printSettings(settings.server, settingsPath, out);
}

} // namespace vantora::admin
