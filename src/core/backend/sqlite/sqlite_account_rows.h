#pragma once

#include "core/backend/new_account.h"

#include <optional>

namespace vantora {

class SqliteConnection;

// The rows of the "accounts" table; the writes must run inside a write transaction.
class SqliteAccountRows
{
public:
    struct Stored
    {
        AuthUser user;
        QByteArray passwordHash;
    };

    explicit SqliteAccountRows(SqliteConnection &connection) : m_connection(connection) {}

    // The account with this address, compared without regard to letter case.
    std::optional<Stored> find(const QString &email);
    // The same, by the address's lookup key (AccountEmail::lookupKey).
    std::optional<Stored> findByKey(const QString &emailKey);
    // Throws BackendError when the address is already in use. Ties the account to its
    // record when it names one.
    void insert(const NewAccount &account);
    // Writes the row as it stands, without checks; the unique key refuses a used address.
    void insertRow(const AccountRow &row, const QString &emailKey);
    // Ties the account to the record, replacing an earlier tie of either; throws
    // BackendError when there is no such account.
    void link(const QString &uid, const QString &recordPath);
    // As link(), but false, with nothing tied, when there is no such account.
    bool tie(const QString &uid, const QString &recordPath);
    // Replaces the password hash and ends every sign-in of the account; throws
    // BackendError when there is no such account.
    void replacePassword(const QString &uid, const QByteArray &passwordHash);
    // Deletes the account with its sign-ins when it is tied to that record; false, with
    // nothing deleted, otherwise.
    bool removeTied(const QString &uid, const QString &recordPath);

private:
    SqliteConnection &m_connection;
};

} // namespace vantora
