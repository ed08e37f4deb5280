#pragma once

#include "support/admin_tool.h"

#include <QString>

namespace vantora::test {

// A school set up on the test server by vantora-admin server-setup, with a database and
// owner and staff roles of its own, all dropped when this goes.
class SchoolServer
{
public:
    // The settings files go into folder. The school is set up through the superuser's
    // socket and port (the test server's by default) for staff machines that reach it at
    // address (the socket too by default).
    explicit SchoolServer(const QString &folder, const QString &socket = {}, int port = 5432,
                          const QString &address = {});
    ~SchoolServer();
    SchoolServer(const SchoolServer &) = delete;
    SchoolServer &operator=(const SchoolServer &) = delete;

    // Runs server-setup on the test server's socket, with these names and files.
    AdminOutcome setup(const QStringList &extra = {}) const;

    const QString &database() const { return m_database; }
    const QString &ownerRole() const { return m_ownerRole; }
    const QString &staffRole() const { return m_staffRole; }
    QString ownerFile() const { return m_folder + QStringLiteral("/owner.json"); }
    QString staffFile() const { return m_folder + QStringLiteral("/staff.json"); }

private:
    QString m_folder;
    QString m_socket;
    int m_port;
    QString m_address;
    QString m_database;
    QString m_ownerRole;
    QString m_staffRole;
};

} // namespace vantora::test
