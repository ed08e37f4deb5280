/*
 * Turns a PostgreSQL server into a school's server and writes the two settings files that go with
 * it. Options and existing files are read and checked before the server is contacted; then the
 * roles are settled, then the database they own and use, and then each settings file is saved. The
 * passwords already in those files decide whether an existing role can be kept, which is what
 * makes a second run possible. The last steps read the saved files back, try to sign in with them
 * and print advice, with problems there reported as warnings.
 */
#include "server_setup.h"

#include "core/backend/backend_error.h"
#include "core/backend/password_hash.h"
#include "core/backend/server/postgres_school_setup.h"
#include "core/fresh_settings.h"
#include "server_tls_setup.h"

#include <QDir>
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
    "                     [--database NAME] [--owner-role NAME] [--role NAME] [--address ADDRESS]\n"
    "                     [--staff-settings FILE] [--tls] [--new-password]\n"
    "  --host, --port    how to reach PostgreSQL on this machine (default: its local socket, port 5432)\n"
    "  --admin-user      a PostgreSQL superuser (default postgres; its password from ~/.pgpass)\n"
    "  --database        the school's database (default vantora)\n"
    "  --owner-role      the role that owns the school's tables (default vantora_owner); its settings\n"
    "                    go to the settings file, for this machine only\n"
    "  --role            the login role staff machines use (default vantora)\n"
    "  --address         how staff machines reach this server (default: this machine's name)\n"
    "  --staff-settings  where to write the staff machines' settings (default: vantora-staff.json\n"
    "                    beside the settings file)\n"
    "  --tls             encrypt the staff machines' connections: a certificate for ADDRESS, signed by\n"
    "                    a certificate authority of the school's own, and sslMode verify-full\n"
    "  --new-password    give existing roles new generated passwords\n";

// PostgreSQL reports its version as one number with the major version times 10000, so 110000 is
// 11.0. Dividing by 10000 gives the major version for the message: 100023 becomes 10.
constexpr int minimumServerVersion = 110000;
constexpr int rolePasswordLength = 32;

// The admin part is the superuser connection the setup itself works through; the other fields
// describe what it creates. An empty address or staffSettings means "not given" until parseOptions
// fills in the default.
struct SetupOptions
{
    ServerSettings admin;
    QString database = QStringLiteral("vantora");
    QString ownerRole = QStringLiteral("vantora_owner");
    QString role = QStringLiteral("vantora");
    QString address;
    QString staffSettings;
    bool tls = false;
    bool newPassword = false;
};

[[noreturn]] void usage()
{
    throw CommandError{QString::fromLatin1(kSetupUsage), 2};
}

SetupOptions parseOptions(const QStringList &arguments, const QString &settingsPath)
{
    SetupOptions options;
    // The superuser connects to the maintenance database postgres, since the school's own database
    // may not exist yet.
    options.admin.user = QStringLiteral("postgres");
    options.admin.database = QStringLiteral("postgres");
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &option = arguments[i];
        // These two options take no value and have to be handled before the next argument is
        // consumed as one.
        if (option == u"--new-password" || option == u"--tls") {
            (option == u"--tls" ? options.tls : options.newPassword) = true;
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
        else if (option == u"--owner-role")
            options.ownerRole = value;
        else if (option == u"--role")
            options.role = value;
        else if (option == u"--address")
            options.address = value;
        else if (option == u"--staff-settings")
            options.staffSettings = value;
        else
            usage();
        // Checked after every option that takes a value; portOk stays true for all but --port.
        // Text that is no number fails through portOk, while 0 and 65536 fail the range.
        if (!portOk || options.admin.port < 1 || options.admin.port > 65535)
            usage();
    }
    if (options.address.isEmpty())
        options.address = options.admin.host.isEmpty() || options.admin.host.startsWith(u'/')
            ? QSysInfo::machineHostName()
            : options.admin.host;
    if (options.staffSettings.isEmpty())
        options.staffSettings = QFileInfo(settingsPath).absoluteDir().filePath(QStringLiteral("vantora-staff.json"));
    return options;
}

// Names go into statements (quoted by libpq as well), so only plain ones are accepted.
void checkName(const QString &what, const QString &name)
{
    // The pattern must match the whole name: one first character and up to 62 more make 63, the
    // longest name PostgreSQL keeps without cutting it. Lower case only means that a name reads
    // the same quoted and unquoted.
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("[a-z_][a-z0-9_]{0,62}")));
    if (!plain.match(name).hasMatch())
        throw CommandError{QStringLiteral("The %1 name \"%2\" must be 1 to 63 lower-case letters, digits or '_',"
                                          " not starting with a digit.").arg(what, name)};
}

// The folders stay as the file words them: loading makes them absolute paths of this
// machine's user, which the staff machines the file is copied to do not share.
std::optional<DeploymentSettings> loadIfThere(const QString &path)
{
    // A missing file is normal on a first run. One that exists but cannot be read is an error
    // instead, because treating it as missing would lose the passwords it holds and later
    // overwrite it.
    if (!QFileInfo::exists(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BackendError(QStringLiteral("Cannot read the deployment settings file %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw BackendError(QStringLiteral("Cannot read the deployment settings file %1: %2").arg(path, file.errorString()));
    // The same bytes are parsed twice: once into checked settings, once as plain JSON to put back
    // the three paths as written. A key that the file lacks gives an empty string.
    DeploymentSettings settings = DeploymentSettings::parse(bytes, path);
    const QJsonObject raw = QJsonDocument::fromJson(bytes).object();
    settings.dataDirectory = raw.value(QLatin1String("dataDirectory")).toString();
    settings.profileDirectory = raw.value(QLatin1String("profileDirectory")).toString();
    settings.server.sslRootCert = raw.value(QLatin1String("server")).toObject().value(QLatin1String("sslRootCert")).toString();
    return settings;
}

// A role's password as the settings will hold it: a new one when the role is new or
// one is asked for, else the one the settings file already holds for it.
QString settleRole(PostgresSchoolSetup &server, const QString &role, const QString &what, bool newPassword,
                   const std::optional<DeploymentSettings> &known, QTextStream &out)
{
    // There are three outcomes: an existing role keeps its password if the settings file knows it,
    // an existing role gets a new one on request, and a missing role is created with a new one.
    // PostgreSQL does not give a password back, so the file is the only source for the first case.
    const bool exists = server.roleExists(role);
    if (exists && !newPassword) {
        // The file must be about this very role. If it holds the password of vantora_owner and
        // --owner-role names another existing role, that password is of no use and the run stops
        // here.
        if (!known || known->server.user != role || known->server.password.isEmpty())
            throw CommandError{QStringLiteral("The role %1 exists already and the settings file does not hold its"
                                              " password. Run again with --new-password to give it a new one (every"
                                              " staff machine then needs the new settings).").arg(role)};
        out << "The " << what << " role " << role << " exists already; its password stays as it is.\n";
        return known->server.password;
    }
    const QString password = randomSecret(rolePasswordLength);
    // From here on the server expects the new password, which reaches the settings file only when
    // the caller saves the returned value.
    server.setRolePassword(role, password, exists);
    out << (exists ? "Gave the " : "Created the ") << what << " role " << role
        << (exists ? " a new generated password.\n" : " with a generated password.\n");
    return password;
}

// Goes by who owns the database now: nobody because it does not exist, the staff role, a stranger,
// or already the owner role. Only a stranger's database stops the run. Both roles have to exist
// before this is called, as the database is created for one and opened to the other.
void settleDatabase(PostgresSchoolSetup &server, const SetupOptions &options, const QString &initialPassword,
                    QTextStream &out)
{
    const std::optional<QString> owner = server.databaseOwner(options.database);
    if (!owner) {
        server.createDatabase(options.database, options.ownerRole);
        out << "Created the database " << options.database << ".\n";
    } else if (*owner == options.role) {
        // Set up by an earlier version, whose staff role owned everything.
        server.reassign(options.database, options.role, options.ownerRole);
        out << "Gave the database " << options.database << " and its tables from " << options.role << " to "
            << options.ownerRole << ".\n";
    } else if (*owner != options.ownerRole) {
        throw CommandError{QStringLiteral("The database %1 exists already and belongs to %2, not to %3; choose"
                                          " another name with --database.")
                               .arg(options.database, *owner, options.ownerRole)};
    } else {
        out << "The database " << options.database << " exists already.\n";
    }
    // The school is nobody else's business on a shared server.
    server.closeToOthers(options.database, options.role);
    // Only a hash is handed on, not the password itself. An empty password stays an empty hash, so
    // that it is not mistaken for a password that happens to be empty.
    const QByteArray initialHash = initialPassword.isEmpty() ? QByteArray() : PasswordHash::hash(initialPassword);
    const int version = server.ensureTables(options.database, options.ownerRole, options.role, initialHash);
    out << "The school's tables are in place (schema version " << version << "), owned by " << options.ownerRole
        << "; " << options.role << " may use the documents and pictures, and the accounts only through the"
        << " owner's functions.\n";
}

// Other machines reach the server only through the network, which a fresh PostgreSQL
// does not listen on.
void adviseOnNetwork(PostgresSchoolSetup &server, const SetupOptions &options, QTextStream &out)
{
    // An address starting with '/' is a socket folder on this machine, so no network is involved.
    // It can only come from --address, as parseOptions does not derive such a default.
    if (options.address.startsWith(u'/'))
        return;
    // An empty listen_addresses means that PostgreSQL opens no TCP port at all, so it gets the
    // same note as the two loopback values. This method only prints; the network settings are left
    // to the administrator.
    const QString listening = server.setting(QStringLiteral("listen_addresses"));
    if (listening == u"localhost" || listening == u"127.0.0.1" || listening.isEmpty()) {
        out << "Note: PostgreSQL listens only on \"" << listening << "\", so other machines cannot reach it yet.\n"
            << "  In " << server.setting(QStringLiteral("config_file")) << " set: listen_addresses = '*'\n";
    }
    // Printed on every run, since the access rules themselves are not read here. With --tls the
    // sample line says hostssl, which matches encrypted connections only, whereas host matches
    // both kinds.
    out << "  Make sure " << server.setting(QStringLiteral("hba_file"))
        << " lets the staff machines in, for example:\n"
        << "    " << (options.tls ? "hostssl " : "host ") << options.database << " " << options.role
        << " 192.168.0.0/16 scram-sha-256\n"
        << "  then restart PostgreSQL (systemctl restart postgresql).\n";
}

void checkSettings(const QString &who, const ServerSettings &settings, QTextStream &out)
{
    // A value is the reason for the failure, no value means the sign-in worked. A failure is only
    // a warning: right after the setup the server may not listen on the staff address yet.
    if (const std::optional<QString> failure = PostgresSchoolSetup::signInFailure(settings))
        out << "Warning: the " << who << " settings do not work from this machine yet: " << *failure << "\n";
    else
        out << "Checked: the " << who << " settings sign in from this machine.\n";
}

// Takes the staff settings as they were saved, with the certificate's path as the file words it,
// so what is printed matches the file to be copied. The password is replaced by a hint to look in
// the file.
void printSettings(const QString &settingsPath, const QString &staffPath, const ServerSettings &staff,
                   QTextStream &out)
{
    out << "\nThe owner's settings are in " << settingsPath
        << ": for vantora-admin on this machine (copy, backup, restore, admin add); they stay here.\n"
        << "Each staff machine needs these deployment settings:\n"
        << "  \"backend\": \"server\",\n"
        << "  \"server\": {\"host\": \"" << staff.host << "\", \"port\": " << staff.port << ", \"database\": \""
        << staff.database << "\", \"user\": \"" << staff.user << "\", \"password\": (in the file)";
    if (!staff.sslMode.isEmpty())
        out << ",\n             \"sslMode\": \"" << staff.sslMode << "\", \"sslRootCert\": \"" << staff.sslRootCert
            << "\"";
    out << "}\n"
        << "They are written, password included, to " << staffPath << " (readable by its owner only).\n"
        << "Copy that file";
    // A bare certificate name is looked up beside the staff settings file; an absolute path is
    // printed unchanged.
    if (!staff.sslRootCert.isEmpty())
        out << " and " << QFileInfo(staffPath).absoluteDir().filePath(staff.sslRootCert);
    out << " to each staff user's ~/.config/vantora/ (the settings as deployment.json), owned by that\n"
        << "user and readable by them only (chown USER: ...; chmod 600 ...).\n";
}

} // namespace

void runServerSetup(const QString &settingsPath, const QStringList &arguments, QTextStream &out)
{
    // Everything down to the loading of the two files happens before the server is contacted, so a
    // bad option or an unreadable file ends the run with nothing changed.
    const SetupOptions options = parseOptions(arguments, settingsPath);
    checkName(QStringLiteral("database"), options.database);
    checkName(QStringLiteral("role"), options.role);
    checkName(QStringLiteral("owner role"), options.ownerRole);
    if (options.role == options.ownerRole)
        throw CommandError{QStringLiteral("The staff role and the owner role must differ: the staff computers must"
                                          " not hold the owner's password.")};
    // Compared as absolute paths, so a relative name and the full path of the same file count as
    // equal. Otherwise the staff settings, saved last, would replace the owner's.
    if (QFileInfo(options.staffSettings).absoluteFilePath() == QFileInfo(settingsPath).absoluteFilePath())
        throw CommandError{QStringLiteral("The staff settings must go to another file than the owner's settings.")};
    // Both files are read before either is written, since settleRole needs the passwords of the
    // earlier run: the owner's from one file, the staff role's from the other.
    const std::optional<DeploymentSettings> ownerFile = loadIfThere(settingsPath);
    const std::optional<DeploymentSettings> staffFile = loadIfThere(options.staffSettings);
    DeploymentSettings owner = ownerFile ? *ownerFile : freshDeploymentSettings();

    PostgresSchoolSetup server(options.admin);
    if (server.serverVersion() < minimumServerVersion)
        throw CommandError{QStringLiteral("PostgreSQL %1 is too old: the school's server needs version 11 or newer.")
                               .arg(server.serverVersion() / 10000)};

    const QString ownerPassword =
        settleRole(server, options.ownerRole, QStringLiteral("owner"), options.newPassword, ownerFile, out);
    const QString staffPassword =
        settleRole(server, options.role, QStringLiteral("staff"), options.newPassword, staffFile, out);
    // Comes after both roles are settled, because creating the database already names its owner
    // role.
    settleDatabase(server, options, owner.initialAccountPassword, out);

    // The owner's settings serve this machine: the host given, or else the local TCP
    // address, since Debian's PostgreSQL lets roles in on its socket only as the system
    // user of the same name (peer); the first of the two that signs in.
    owner.backend = BackendKind::Server;
    // The server section starts afresh, so nothing from an earlier one, such as its sslMode, is
    // carried over. The other settings of the file stay.
    owner.server = ServerSettings();
    owner.server.port = options.admin.port;
    owner.server.database = options.database;
    owner.server.user = options.ownerRole;
    owner.server.password = ownerPassword;
    // With --host db1 the list is db1, localhost; with no host or with --host localhost it is
    // localhost alone. If none of them signs in, the first stays in the settings and checkSettings
    // warns about it at the end.
    QStringList hosts{QStringLiteral("localhost")};
    if (!options.admin.host.isEmpty() && options.admin.host != hosts.first())
        hosts.prepend(options.admin.host);
    owner.server.host = hosts.first();
    for (const QString &host : hosts) {
        ServerSettings candidate = owner.server;
        candidate.host = host;
        if (!PostgresSchoolSetup::signInFailure(candidate)) {
            owner.server.host = host;
            break;
        }
    }
    // Saved before the certificate work, which can throw, because the server already expects the
    // owner's password held here.
    owner.save(settingsPath);

    // The staff settings hold no initial account password: the server keeps it.
    DeploymentSettings staff = staffFile ? *staffFile : owner;
    staff.initialAccountPassword.clear();
    staff.backend = BackendKind::Server;
    // When the staff settings started as a copy of the owner's, they still hold the owner's role
    // and password at this point. Replacing the whole section keeps these out of the file that
    // goes to the staff machines.
    staff.server = ServerSettings();
    staff.server.host = options.address;
    staff.server.port = options.admin.port;
    staff.server.database = options.database;
    staff.server.user = options.role;
    staff.server.password = staffPassword;
    if (options.tls) {
        // The certificate is made for the same address that the staff settings use as host. The
        // two must stay equal, because verify-full makes libpq refuse a server whose certificate
        // names another host.
        const ServerTlsSetup::Result tls =
            ServerTlsSetup(server, options.address).run(QFileInfo(options.staffSettings).absolutePath(), out);
        staff.server.sslMode = QStringLiteral("verify-full");
        // Only the file's name is stored, as the certificate is put beside the staff settings and
        // the two are copied together.
        staff.server.sslRootCert = tls.rootCertificateName;
    } else if (staffFile) {
        // A later run without --tls keeps the encryption settings of the earlier one instead of
        // dropping them.
        staff.server.sslMode = staffFile->server.sslMode;
        staff.server.sslRootCert = staffFile->server.sslRootCert;
    }
    staff.save(options.staffSettings);

    adviseOnNetwork(server, options, out);
    // Both files are loaded again from disk, so the check covers what was really saved, with the
    // certificate's path resolved the way a program using the file would see it.
    checkSettings(QStringLiteral("owner's"), DeploymentSettings::load(settingsPath).server, out);
    checkSettings(QStringLiteral("staff"), DeploymentSettings::load(options.staffSettings).server, out);
    printSettings(settingsPath, options.staffSettings, staff.server, out);
}

} // namespace vantora::admin
