#pragma once

#include "core/backend/new_account.h"

namespace vantora {

class PostgresConnection;

// Writes of the server's "accounts" and "account_records" tables; they run inside the
// caller's transaction.
class PostgresAccountRows
{
public:
    explicit PostgresAccountRows(PostgresConnection &connection) : m_connection(connection) {}

    // Writes the row as it stands; the unique key refuses a used address.
    void insertRow(const AccountRow &row, const QString &emailKey);
    // Throws BackendError when the address is already in use. Ties the account to its
    // record when it names one.
    void insert(const NewAccount &account);
    // Removes the ties of the account and of the record, then ties the two; false, with
    // nothing tied, when there is no such account.
    bool tie(const QString &uid, const QString &recordPath);
    // Replaces the password hash and ends every sign-in of the account; throws
    // BackendError when there is no such account.
    void replacePassword(const QString &uid, const QByteArray &passwordHash);
    // Deletes the account with its sign-ins when it is tied to that record; false, with
    // nothing deleted, otherwise.
    bool removeTied(const QString &uid, const QString &recordPath);

private:
    PostgresConnection &m_connection;
};

} // namespace vantora
