/*
 * Prepares a server for a school, step by step as the caller asks. One administrator connection
 * serves roles, databases and server settings; work inside the school's database uses a
 * short-lived second connection with the same settings but that database's name. Order matters:
 * the roles must exist before createDatabase() names an owner, and the database before
 * closeToOthers() and ensureTables() connect to it.
 */
#include "core/backend/server/postgres_school_setup.h"

#include "core/backend/backend_error.h"
#include "core/backend/server/postgres_connection.h"
#include "core/backend/server/postgres_privileges.h"
#include "core/backend/server/postgres_schema.h"

namespace vantora {

PostgresSchoolSetup::PostgresSchoolSetup(const ServerSettings &administrator)
    : m_administrator(administrator), m_connection(std::make_unique<PostgresConnection>(administrator))
{
    m_connection->ensureConnected();
}

PostgresSchoolSetup::~PostgresSchoolSetup() = default;

int PostgresSchoolSetup::serverVersion() const
{
    return m_connection->serverVersion();
}

bool PostgresSchoolSetup::roleExists(const QString &role)
{
    return m_connection->exec("SELECT 1 FROM pg_roles WHERE rolname = $1", PostgresParams().text(role)).rows() > 0;
}

// roleExists picks the verb, since CREATE fails on an existing role and ALTER on a missing one.
// The role's name goes into hashing the password, so the hash is made for this role alone.
void PostgresSchoolSetup::setRolePassword(const QString &role, const QString &password, bool roleExists)
{
    PostgresConnection &admin = *m_connection;
    const QString statement = QStringLiteral("%1 ROLE %2 LOGIN PASSWORD %3")
                                  .arg(roleExists ? QStringLiteral("ALTER") : QStringLiteral("CREATE"),
                                       admin.quotedIdentifier(role),
                                       admin.quotedLiteral(admin.encryptedPassword(password, role)));
    admin.execScript(statement.toUtf8().constData());
}

std::optional<QString> PostgresSchoolSetup::databaseOwner(const QString &database)
{
    const PostgresResult found = m_connection->exec(
        "SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = $1", PostgresParams().text(database));
    if (found.rows() == 0)
        return std::nullopt;
    return found.text(0, 0);
}

void PostgresSchoolSetup::createDatabase(const QString &database, const QString &owner)
{
    PostgresConnection &admin = *m_connection;
    // PostgreSQL accepts an encoding other than the template's only from template0, so UTF8 does
    // not depend on how template1 was set up.
    admin.execScript(QStringLiteral("CREATE DATABASE %1 OWNER %2 TEMPLATE template0 ENCODING 'UTF8'")
                         .arg(admin.quotedIdentifier(database), admin.quotedIdentifier(owner))
                         .toUtf8()
                         .constData());
}

void PostgresSchoolSetup::reassign(const QString &database, const QString &from, const QString &to)
{
    // REASSIGN OWNED covers the connected database and shared objects such as databases, so the
    // tables are found only from inside this one.
    ServerSettings inDatabase = m_administrator;
    inDatabase.database = database;
    PostgresConnection connection(inDatabase);
    connection.execScript(QStringLiteral("REASSIGN OWNED BY %1 TO %2")
                              .arg(connection.quotedIdentifier(from), connection.quotedIdentifier(to))
                              .toUtf8()
                              .constData());
}

void PostgresSchoolSetup::closeToOthers(const QString &database, const QString &staffRole)
{
    PostgresConnection &admin = *m_connection;
    const QString name = admin.quotedIdentifier(database);
    admin.execScript(QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC; GRANT CONNECT ON DATABASE %1 TO %2")
                         .arg(name, admin.quotedIdentifier(staffRole))
                         .toUtf8()
                         .constData());
    // Before PostgreSQL 15 everyone may create in the schema "public": a function of the
    // staff role's there could stand in for one of the owner's.
    ServerSettings inDatabase = m_administrator;
    // Schema rights are kept per database; over m_connection the REVOKE would change the public
    // schema of the administrator's database.
    inDatabase.database = database;
    PostgresConnection connection(inDatabase);
    connection.execScript("REVOKE CREATE ON SCHEMA public FROM PUBLIC");
}

int PostgresSchoolSetup::ensureTables(const QString &database, const QString &owner, const QString &staffRole,
                                      const QByteArray &initialPasswordHash)
{
    ServerSettings inDatabase = m_administrator;
    inDatabase.database = database;
    PostgresConnection connection(inDatabase);
    // Must precede ensure(), as new tables belong to the role in force at their creation. The
    // connection is not made by openConnection(), whose hook would run ensure() before the role is
    // switched.
    connection.execScript(QStringLiteral("SET ROLE %1").arg(connection.quotedIdentifier(owner)).toUtf8().constData());
    PostgresSchema::ensure(connection);
    // ensure() grants only after a schema change and only to a staff role already known, so a new
    // role or a current schema needs this grant. An empty hash leaves the stored one alone.
    connection.transaction([&] {
        PostgresPrivileges::grantToStaff(connection, staffRole);
        if (!initialPasswordHash.isEmpty())
            PostgresPrivileges::setInitialPassword(connection, initialPasswordHash);
    });
    return PostgresSchema::version(connection);
}

QString PostgresSchoolSetup::setting(const QString &name)
{
    return m_connection->exec("SELECT current_setting($1)", PostgresParams().text(name)).text(0, 0);
}

void PostgresSchoolSetup::alterSystem(const QString &name, const QString &value)
{
    PostgresConnection &admin = *m_connection;
    admin.execScript(QStringLiteral("ALTER SYSTEM SET %1 = %2")
                         .arg(admin.quotedIdentifier(name), admin.quotedLiteral(value))
                         .toUtf8()
                         .constData());
    // The running server takes the new value up at this reload at the earliest; settings read only
    // at start, such as listen_addresses, wait for a restart.
    admin.exec("SELECT pg_reload_conf()");
}

std::optional<QString> PostgresSchoolSetup::signInFailure(const ServerSettings &server)
{
    try {
        PostgresConnection connection(server);
        // Signing in alone would not show missing grants; the count needs the right to read
        // documents, and succeeds on an empty table.
        connection.exec("SELECT count(*) FROM documents");
        return std::nullopt;
    } catch (const BackendError &error) {
        return error.message();
    }
}

} // namespace vantora
