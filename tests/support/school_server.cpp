/*
 * Names a throwaway school on the test server, has the admin tool set it up, and drops it at the
 * end. The constructor only works out names and touches no server; setup() passes them on the
 * tool's command line with the socket, port and settings files. The destructor connects as the
 * superuser over that same socket and port, so it cleans the cluster that setup() addressed.
 */
#include "support/school_server.h"

#include "core/backend/server/postgres_connection.h"
#include "support/test_server.h"

#include <QCoreApplication>

#include <atomic>

namespace vantora::test {

SchoolServer::SchoolServer(const QString &folder, const QString &socket, int port, const QString &address)
    : m_folder(folder)
    , m_socket(socket.isEmpty() ? TestServer::socketDirectory() : socket)
    , m_port(port)
    , m_address(address.isEmpty() ? m_socket : address)
{
    // The process id keeps test programs running side by side apart, and the counter keeps objects
    // within one apart: the first in process 4711 gets school_4711_1.
    static std::atomic<int> counter{0};
    const QString suffix = QStringLiteral("%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    m_database = QStringLiteral("school_") + suffix;
    m_ownerRole = QStringLiteral("owner_") + suffix;
    m_staffRole = QStringLiteral("staff_") + suffix;
}

SchoolServer::~SchoolServer()
{
    if (!TestServer::isAvailable())
        return;
    try {
        ServerSettings superuser = TestServer::superuserSettings(QStringLiteral("postgres"));
        superuser.host = m_socket;
        superuser.port = m_port;
        PostgresConnection connection(superuser);
        // The database goes before the roles, since PostgreSQL refuses to drop a role that still
        // owns objects. IF EXISTS covers a school that was never set up.
        connection.execScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database).toUtf8().constData());
        connection.execScript(QStringLiteral("DROP ROLE IF EXISTS %1, %2").arg(m_staffRole, m_ownerRole).toUtf8().constData());
    } catch (const std::exception &error) {
        qWarning("Could not drop the school %s: %s", qPrintable(m_database), error.what());
    }
}

AdminOutcome SchoolServer::setup(const QStringList &extra) const
{
    return runAdmin(QStringList{QStringLiteral("--settings"), ownerFile(), QStringLiteral("server-setup"),
                                QStringLiteral("--host"), m_socket, QStringLiteral("--port"), QString::number(m_port),
                                QStringLiteral("--database"),
                                m_database, QStringLiteral("--owner-role"), m_ownerRole, QStringLiteral("--role"),
                                m_staffRole, QStringLiteral("--staff-settings"), staffFile(),
                                QStringLiteral("--address"), m_address}
                    + extra);
}

} // namespace vantora::test
