#pragma once

#include "core/backend/new_account.h"

namespace vantora {

class PostgresConnection;

// Writes of the server's "accounts" and "account_records" tables through the owner's
// account functions; they run inside the caller's transaction. callerDigest is the
// digest of the caller's sign-in, or empty: the functions let a staff computer tie
// records and change its own password only when signed in.
class PostgresAccountRows
{
public:
    explicit PostgresAccountRows(PostgresConnection &connection) : m_connection(connection) {}

    // Writes the row as it stands, tie included; the unique key refuses a used address.
    // Without a hash the account starts with the server's initial account password.
    void insertRow(const AccountRow &row, const QString &emailKey);
    // Throws BackendError when the address is already in use. Ties the account to its
    // record when it names one.
    void insert(const NewAccount &account);
    // Removes the ties of the account and of the record, then ties the two; false, with
    // nothing tied, when there is no such account.
    bool tie(const QString &uid, const QString &recordPath, const QByteArray &callerDigest);
    // Replaces the password hash and ends every sign-in of the account; throws
    // BackendError when there is no such account.
    void replacePassword(const QString &uid, const QByteArray &passwordHash, const QByteArray &callerDigest);
    // Deletes the account with its sign-ins when it is tied to that record; false, with
    // nothing deleted, otherwise. From a staff computer the record must be gone already.
    bool removeTied(const QString &uid, const QString &recordPath, const QByteArray &callerDigest);

private:
    PostgresConnection &m_connection;
};

} // namespace vantora
