#pragma once

#include "core/backend/server_settings.h"

#include <QString>

#include <memory>
#include <optional>

namespace vantora {

class PostgresConnection;

// What setting up a school's server asks of PostgreSQL, as a superuser: the staff's
// login role, the school's database and its tables. Names must be plain identifiers
// (checked by the caller); they are quoted here all the same.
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
    // Only its owner (and superusers) may connect to or use the database.
    void closeToOthers(const QString &database);
    // Creates or updates the school's tables as the role, so that it owns them; returns
    // the schema version.
    int ensureTablesOwnedBy(const QString &database, const QString &role);
    // A server setting by name ("listen_addresses", "config_file", "hba_file").
    QString setting(const QString &name);

    // Why these settings do not sign in and reach the school's tables; nullopt when
    // they do.
    static std::optional<QString> signInFailure(const ServerSettings &server);

private:
    ServerSettings m_administrator;
    std::unique_ptr<PostgresConnection> m_connection;
};

} // namespace vantora
