#pragma once

#include <QString>
#include <QTextStream>

namespace vantora {
class PostgresSchoolSetup;
}

namespace vantora::admin {

// Encrypted connections for the staff machines. Unless PostgreSQL already has a
// certificate of its administrator's choosing, it makes the school's own certificate
// authority and a server certificate for the address staff machines use (with
// Debian's openssl), kept in the data directory and reused by later runs, and switches
// PostgreSQL to them (ALTER SYSTEM, then a reload), or says what to change where it may
// not. The authority's certificate goes beside the staff settings, for verify-full.
class ServerTlsSetup
{
public:
    struct Result
    {
        QString rootCertificateName; // beside the staff settings
    };

    ServerTlsSetup(PostgresSchoolSetup &server, const QString &address) : m_server(server), m_address(address) {}

    // Throws CommandError when a certificate cannot be made or copied.
    Result run(const QString &staffFolder, QTextStream &out);

private:
    void makeCertificates(const QString &folder, QTextStream &out);
    void switchServerTo(const QString &folder, QTextStream &out);

    PostgresSchoolSetup &m_server;
    QString m_address;
};

} // namespace vantora::admin
