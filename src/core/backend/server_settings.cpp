/*
 * Translates the server settings and the backend kind between their C++ form and the deployment
 * settings file. Reading starts from a default ServerSettings, replaces the fields whose keys are
 * present and throws BackendError at the first value that breaks a rule. Writing leaves out the
 * optional fields that are empty, which read back as the same empty defaults.
 */
#include "core/backend/server_settings.h"

#include "core/backend/backend_error.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonValue>

namespace vantora {

namespace {

const QLatin1String kHost("host");
const QLatin1String kPort("port");
const QLatin1String kDatabase("database");
const QLatin1String kUser("user");
const QLatin1String kPassword("password");
const QLatin1String kSslMode("sslMode");
const QLatin1String kSslRootCert("sslRootCert");

// `rule` finishes the sentence of the message, as in "must be text". Being noreturn, it lets
// callers carry on below the check as if the value were valid.
[[noreturn]] void reject(const QString &key, const QString &settingsPath, const QString &rule)
{
    throw BackendError(QStringLiteral("The value of \"server.%1\" in the deployment settings file %2 %3.")
                           .arg(key, settingsPath, rule));
}

QString textOf(const QJsonObject &object, QLatin1String key, const QString &settingsPath,
               const QString &fallback)
{
    const QJsonValue value = object.value(key);
    // Only a missing key takes the fallback. A JSON null is present and not text, so it is
    // rejected, while "" is accepted and overrides the default.
    if (value.isUndefined())
        return fallback;
    if (!value.isString())
        reject(key, settingsPath, QStringLiteral("must be text"));
    return value.toString();
}

int portOf(const QJsonObject &object, const QString &settingsPath)
{
    const QJsonValue value = object.value(kPort);
    if (value.isUndefined())
        return ServerSettings::DefaultPort;
    // Both 5432 and "5432" are accepted. Any other type, such as true, leaves ok false and port at
    // -1.
    bool ok = value.isDouble();
    int port = ok ? value.toInt(-1) : -1;
    if (value.isString())
        port = value.toString().toInt(&ok);
    // The last comparison refuses fractions: 5432.5 never equals an int, so it is not silently cut
    // to 5432.
    if (!ok || port < 1 || port > 65535 || (value.isDouble() && value.toDouble() != port))
        reject(kPort, settingsPath, QStringLiteral("must be a port number from 1 to 65535"));
    return port;
}

} // namespace

QJsonObject ServerSettings::toJson() const
{
    QJsonObject object{{kHost, host}, {kPort, port}, {kDatabase, database}, {kUser, user}};
    if (!password.isEmpty())
        object.insert(kPassword, password);
    if (!sslMode.isEmpty())
        object.insert(kSslMode, sslMode);
    if (!sslRootCert.isEmpty())
        object.insert(kSslRootCert, sslRootCert);
    return object;
}

ServerSettings ServerSettings::fromJson(const QJsonObject &object, const QString &settingsPath)
{
    ServerSettings settings;
    settings.host = textOf(object, kHost, settingsPath, settings.host);
    settings.port = portOf(object, settingsPath);
    settings.database = textOf(object, kDatabase, settingsPath, settings.database);
    settings.user = textOf(object, kUser, settingsPath, settings.user);
    settings.password = textOf(object, kPassword, settingsPath, settings.password);
    settings.sslMode = textOf(object, kSslMode, settingsPath, settings.sslMode);
    settings.sslRootCert = textOf(object, kSslRootCert, settingsPath, settings.sslRootCert);
    // With the settings file in /etc/app, "certs/root.pem" becomes "/etc/app/certs/root.pem"; an
    // absolute path stays where it is. The empty value must skip this step, or it would turn into
    // the folder itself and no longer mean "not set".
    if (!settings.sslRootCert.isEmpty())
        settings.sslRootCert =
            QDir::cleanPath(QDir(QFileInfo(settingsPath).absolutePath()).absoluteFilePath(settings.sslRootCert));
    // A missing key has already received its default, so this catches only an explicit "".
    if (settings.database.isEmpty())
        reject(kDatabase, settingsPath, QStringLiteral("must not be empty"));
    if (settings.user.isEmpty())
        reject(kUser, settingsPath, QStringLiteral("must not be empty"));
    return settings;
}

QString backendKindName(BackendKind kind)
{
    return kind == BackendKind::Server ? QStringLiteral("server") : QStringLiteral("embedded");
}

BackendKind backendKindFromName(const QString &name, const QString &settingsPath)
{
    // The match is exact, letter case included: "Server" is refused.
    if (name == u"embedded")
        return BackendKind::Embedded;
    if (name == u"server")
        return BackendKind::Server;
    throw BackendError(QStringLiteral("The value of \"backend\" in the deployment settings file %1 must be"
                                      " \"embedded\" or \"server\", not \"%2\".")
                           .arg(settingsPath, name));
}

} // namespace vantora
