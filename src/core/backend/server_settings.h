#pragma once

#include <QJsonObject>
#include <QString>

namespace vantora {

// Where a deployment keeps the school: in this machine's own store, or on a PostgreSQL
// server shared by every staff machine.
enum class BackendKind { Embedded, Server };

// How to reach the school's PostgreSQL server. The password is a secret: it is never
// logged or shown. When it is empty, the standard PostgreSQL password file (~/.pgpass,
// or the file named by PGPASSFILE) supplies it.
struct ServerSettings
{
    static constexpr int DefaultPort = 5432;

    QString host;          // a host name, an address, or the folder of a Unix socket
    int port = DefaultPort;
    QString database = QStringLiteral("vantora");
    QString user = QStringLiteral("vantora");
    QString password;
    QString sslMode;       // libpq's sslmode ("disable", "prefer", "require", ...); empty: libpq's default
    // The certificate of the authority the server's certificate must be signed by
    // (libpq's sslrootcert, for sslMode "verify-ca" and "verify-full"); a relative path is
    // taken from the settings file's folder.
    QString sslRootCert;

    // The JSON object of the "server" key, and back; fromJson throws BackendError naming
    // the settings file and the key at fault.
    QJsonObject toJson() const;
    static ServerSettings fromJson(const QJsonObject &object, const QString &settingsPath);
};

QString backendKindName(BackendKind kind);
// Throws BackendError naming the settings file for anything but "embedded" or "server".
BackendKind backendKindFromName(const QString &name, const QString &settingsPath);

} // namespace vantora
