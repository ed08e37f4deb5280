#pragma once

#include "core/backend/server_settings.h"

#include <QString>

#include <memory>
#include <optional>

namespace vantora {

class PostgresConnection;

// What setting up a school's server asks of PostgreSQL, as a superuser: the owner's and
// the staff's login roles, the school's database and its tables, owned by the owner
// role and open to the staff role only as far as the program needs. Names must be plain
// identifiers (checked by the caller); they are quoted here all the same.
class PostgresSchoolSetup
{
public:
    // Connects as the administrator; throws BackendError when that fails.
    explicit PostgresSchoolSetup(const ServerSettings &administrator);
    ~PostgresSchoolSetup();
    PostgresSchoolSetup(const PostgresSchoolSetup &) = delete;
    PostgresSchoolSetup &operator=(const PostgresSchoolSetup &) = delete;

    int serverVersion() const;
    bool roleExists(const QString &role);
    // Creates the login role, or gives an existing one, this password (sent hashed).
    void setRolePassword(const QString &role, const QString &password, bool roleExists);
    // The owner of the database, or nullopt when there is none of that name.
    std::optional<QString> databaseOwner(const QString &database);
    void createDatabase(const QString &database, const QString &owner);
    // Gives the database and everything in it that belongs to from (a set-up of an earlier
    // version, whose staff role owned the tables) to the role to.
    void reassign(const QString &database, const QString &from, const QString &to);
    // Only the owner (and superusers) may use the database and create in it; the staff
    // role may connect.
    void closeToOthers(const QString &database, const QString &staffRole);
    // Creates or updates the school's tables as the owner, so that it owns them, grants
    // the staff role its part and stores the initial account password's hash; returns
    // the schema version.
    int ensureTables(const QString &database, const QString &owner, const QString &staffRole,
                     const QByteArray &initialPasswordHash);
    // A server setting by name ("listen_addresses", "config_file", "hba_file").
    QString setting(const QString &name);
    // Sets a server setting in postgresql.auto.conf and reloads the configuration.
    void alterSystem(const QString &name, const QString &value);

    // Why these settings do not sign in and reach the school's tables; nullopt when
    // they do.
    static std::optional<QString> signInFailure(const ServerSettings &server);

private:
    ServerSettings m_administrator;
    std::unique_ptr<PostgresConnection> m_connection;
};

} // namespace vantora
