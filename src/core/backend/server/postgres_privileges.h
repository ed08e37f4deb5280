#pragma once

#include <QString>

namespace vantora {

class PostgresConnection;

// Who may do what on a school's server. The owner role holds the tables and the
// functions; the staff role of the staff computers reads and writes the documents, their
// field and search indexes, the pictures and the change notifications, and reaches the
// accounts only through the owner's functions (SECURITY DEFINER), which never hand out a
// password hash, a sign-in token or the initial account password.
class PostgresPrivileges
{
public:
    // The schema change that adds the account functions and the server's initial
    // account password.
    static const char *accountFunctions();
    // Takes every account function away from PUBLIC, to which PostgreSQL opens new ones.
    static void closeFunctions(PostgresConnection &connection);
    // Grants the staff role what the program needs, and nothing else; repeatable.
    static void grantToStaff(PostgresConnection &connection, const QString &role);
    // The staff role named at set-up, or empty (a database set up by hand).
    static QString staffRole(PostgresConnection &connection);
    // Whether the connected role may change the schema (its owner, or a superuser).
    static bool mayChangeSchema(PostgresConnection &connection);
    // Stores the Argon2id hash of the initial account password, which accounts created
    // without a password of their own start with.
    static void setInitialPassword(PostgresConnection &connection, const QByteArray &passwordHash);
};

} // namespace vantora
