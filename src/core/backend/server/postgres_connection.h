#pragma once

#include "core/backend/server/postgres_error.h"
#include "core/backend/server/postgres_params.h"
#include "core/backend/server/postgres_result.h"
#include "core/backend/server_settings.h"

#include <QElapsedTimer>
#include <QHash>

#include <functional>
#include <optional>

struct pg_conn;

namespace vantora {

// One libpq connection to the school's server, opened on first use and reopened after
// it broke. Statements are prepared once per connection from constant texts and run
// with binary parameters; no statement text is ever built from values. Failures throw
// PostgresError; a server that cannot be reached yields the one message screens show.
// Not thread-safe: the backend uses it from its worker thread only.
class PostgresConnection
{
public:
    using ConnectHook = std::function<void(PostgresConnection &)>;
    struct Notification
    {
        QString channel;
        QString payload;
        int senderPid = 0;
    };

    explicit PostgresConnection(ServerSettings settings);
    ~PostgresConnection();
    PostgresConnection(const PostgresConnection &) = delete;
    PostgresConnection &operator=(const PostgresConnection &) = delete;

    // Runs after every successful (re)connection, in the order added; a hook that throws
    // closes the connection again.
    void addConnectHook(ConnectHook hook);

    // Connects unless connected. After a failed attempt, attempts within the next second
    // fail at once, so that a program polling a stopped server does not hammer it.
    void ensureConnected();
    bool isOpen() const;
    // Counts successful connections: a change means the previous session was lost.
    quint64 connectionNumber() const { return m_connectionNumber; }
    int backendPid() const;
    int serverVersion() const;
    const ServerSettings &settings() const { return m_settings; }

    // sql must be a string constant: statements are cached by its address.
    PostgresResult exec(const char *sql, const PostgresParams &params = PostgresParams());
    // Several statements without parameters, for schema changes.
    void execScript(const char *sql);

    // Runs a read; if the connection turns out to have broken since its last use, it is
    // reopened and the read runs once more.
    template<class Work>
    auto read(Work work);
    // Runs work between BEGIN and COMMIT. It runs again after a serialisation failure or
    // deadlock, and after a connection found broken before COMMIT was sent (the server
    // then rolled it back). A connection lost during COMMIT is reported as such: whether
    // the server applied it is unknown, and it must never be shown as done.
    template<class Work>
    auto transaction(Work work);

    // Notifications that arrived since the last call; throws when the connection broke.
    QList<Notification> takeNotifications();

    // For set-up commands, which must name roles and databases in statements.
    QString quotedIdentifier(const QString &name);
    QString quotedLiteral(const QString &text);
    // The server-side verifier (SCRAM) of a password, so the password itself never
    // travels in a statement or shows in the server's log.
    QString encryptedPassword(const QString &password, const QString &role);

    void close();

private:
    class TransactionScope;
    static bool isRetriableConflict(const PostgresError &error);
    static void pauseBeforeRetry(int attempt);

    [[noreturn]] void failConnect(const QString &detail);
    QString quoted(const QString &text, char *(*escape)(pg_conn *, const char *, size_t));
    PostgresResult checked(pg_result *result, const char *sql);
    QByteArray preparedName(const char *sql, const PostgresParams &params);
    void begin();
    void commit();
    // Rolls back what commit() did not end, and lets statements run again after a
    // transaction whose connection was lost.
    void endTransaction();

    ServerSettings m_settings;
    pg_conn *m_conn = nullptr;
    QList<ConnectHook> m_hooks;
    QHash<const char *, QByteArray> m_prepared;
    quint64 m_connectionNumber = 0;
    QElapsedTimer m_sinceFailedConnect;
    std::optional<PostgresError> m_lastConnectFailure; // repeated during the pause after it
    bool m_inTransaction = false;
    bool m_commitSent = false;
    // The connection broke inside a transaction: until it ends, no statement may run
    // on a new connection, where it would be outside the transaction.
    bool m_transactionLost = false;
};

template<class Work>
auto PostgresConnection::read(Work work)
{
    const bool wasOpen = isOpen() && !m_inTransaction;
    try {
        return work();
    } catch (const PostgresError &error) {
        if (!error.connectionLost() || !wasOpen)
            throw;
    }
    return work();
}

class PostgresConnection::TransactionScope
{
public:
    explicit TransactionScope(PostgresConnection &connection) : m_connection(connection)
    {
        m_connection.begin();
    }
    ~TransactionScope() { m_connection.endTransaction(); }
    TransactionScope(const TransactionScope &) = delete;
    TransactionScope &operator=(const TransactionScope &) = delete;

private:
    PostgresConnection &m_connection;
};

template<class Work>
auto PostgresConnection::transaction(Work work)
{
    for (int attempt = 1;; ++attempt) {
        const bool wasOpen = isOpen();
        try {
            TransactionScope scope(*this);
            if constexpr (std::is_void_v<std::invoke_result_t<Work &>>) {
                work();
                commit();
                return;
            } else {
                auto result = work();
                commit();
                return result;
            }
        } catch (const PostgresError &error) {
            if (error.connectionLost() && m_commitSent)
                throw PostgresError(PostgresError::outcomeUnknownMessage(), error.sqlState(), true);
            const bool lostBeforeCommit = error.connectionLost() && wasOpen && !m_commitSent && attempt == 1;
            if (!lostBeforeCommit && !(isRetriableConflict(error) && attempt < 5))
                throw;
            pauseBeforeRetry(attempt);
        }
    }
}

} // namespace vantora
