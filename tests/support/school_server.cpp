#include "support/school_server.h"

#include "support/test_server.h"

#include <QCoreApplication>

#include <atomic>

namespace vantora::test {

SchoolServer::SchoolServer(const QString &folder) : m_folder(folder)
{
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
        TestServer::exec(QStringLiteral("postgres"),
                         QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database));
        TestServer::exec(QStringLiteral("postgres"),
                         QStringLiteral("DROP ROLE IF EXISTS %1, %2").arg(m_staffRole, m_ownerRole));
    } catch (const std::exception &error) {
        qWarning("Could not drop the school %s: %s", qPrintable(m_database), error.what());
    }
}

AdminOutcome SchoolServer::setup(const QStringList &extra) const
{
    return runAdmin(QStringList{QStringLiteral("--settings"), ownerFile(), QStringLiteral("server-setup"),
                                QStringLiteral("--host"), TestServer::socketDirectory(), QStringLiteral("--database"),
                                m_database, QStringLiteral("--owner-role"), m_ownerRole, QStringLiteral("--role"),
                                m_staffRole, QStringLiteral("--staff-settings"), staffFile(),
                                QStringLiteral("--address"), TestServer::socketDirectory()}
                    + extra);
}

} // namespace vantora::test
