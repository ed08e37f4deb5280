/*
 * Wraps one libpq connection that opens itself when a statement needs it and turns libpq failures
 * into exceptions. A statement goes through ensureConnected(), is prepared on first use in the
 * session, and its result passes checked(), which separates a refused statement from a lost
 * connection and closes the latter. close() drops what belonged to the session and remembers
 * whether a transaction was cut off; while that flag stands, ensureConnected() refuses to
 * reconnect, so the rest of the work cannot run outside its transaction. begin(), commit() and
 * endTransaction() keep the flags from which the header's templates decide whether to run work
 * again.
 */
#include "core/backend/server/postgres_connection.h"

#include "core/backend/server/postgres_types.h"

#include <QFile>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QThread>

#include <libpq-fe.h>

#include <cstring>

namespace vantora {

Q_LOGGING_CATEGORY(serverLog, "vantora.server")

namespace {

constexpr qint64 reconnectPauseMs = 1000;

const QString refusedPrefix = QStringLiteral("The school's server refused the connection: ");

// Failures that mean the server is there but turns this program away: a wrong password,
// a missing role or database, a client not allowed by pg_hba.conf.
bool isRefusal(const QString &detail)
{
    static const char *const phrases[] = {"authentication", "password", "does not exist",
                                          "pg_hba.conf", "permission denied", "not permitted",
                                          "too many clients"};
    // The whole detail is searched, not only its first line, and one phrase is enough.
    for (const char *phrase : phrases)
        if (detail.contains(QLatin1String(phrase), Qt::CaseInsensitive))
            return true;
    return false;
}

// Failures of the encryption the settings ask for: the server offers none, or a
// certificate that does not prove it is the school's.
bool isEncryptionFailure(const QString &detail)
{
    // Case counts here, unlike in isRefusal().
    static const char *const phrases[] = {"SSL", "certificate", "TLS"};
    for (const char *phrase : phrases)
        if (detail.contains(QLatin1String(phrase)))
            return true;
    return false;
}

const QString insecurePrefix = QStringLiteral("The school's server cannot be reached securely: ");

// The first line of a libpq message, without its "connection to server ... failed:" part
// and the severity.
QString essentialLine(const QString &detail)
{
    // For example, 'connection to server at "db" failed: FATAL:  role "clerk" does not exist'
    // becomes 'role "clerk" does not exist': 8 characters are skipped for "failed: ", 6 for
    // "FATAL:", and the last trim takes the spaces left over. A line with neither part is kept
    // whole.
    QString line = detail.section(QLatin1Char('\n'), 0, 0).trimmed();
    const qsizetype failed = line.indexOf(QLatin1String("failed: "));
    if (failed >= 0)
        line = line.mid(failed + 8);
    if (line.startsWith(QLatin1String("FATAL:")))
        line = line.mid(6);
    return line.trimmed();
}

// The class is matched by its first two characters, so 08006 counts as well as 08000, while the
// shutdown states need all five. checked() then closes the connection even if libpq still reports
// it as good.
bool isConnectionState(const QByteArray &sqlState)
{
    // Class 08 (connection exception) and an administrator's or crash shutdown.
    return sqlState.startsWith("08") || sqlState == "57P01" || sqlState == "57P02" || sqlState == "57P03";
}

} // namespace

PostgresConnection::PostgresConnection(ServerSettings settings) : m_settings(std::move(settings)) {}

PostgresConnection::~PostgresConnection()
{
    close();
}

// A hook added while the connection is open does not run for it, only from the next connection on.
void PostgresConnection::addConnectHook(ConnectHook hook)
{
    m_hooks.append(std::move(hook));
}

// Tells what libpq last noticed, without asking the server: a connection that died while idle
// still counts as open until it is used. That is why read() and transaction() can find it broken
// only after work has started.
bool PostgresConnection::isOpen() const
{
    return m_conn && PQstatus(m_conn) == CONNECTION_OK;
}

int PostgresConnection::backendPid() const
{
    return m_conn ? PQbackendPID(m_conn) : 0;
}

int PostgresConnection::serverVersion() const
{
    return m_conn ? PQserverVersion(m_conn) : 0;
}

// May be called repeatedly and without a connection.
void PostgresConnection::close()
{
    if (m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
    // Prepared statements end with their session, so a name kept here would point to nothing on
    // the next connection.
    m_prepared.clear();
    // Must come before m_inTransaction is cleared. The "or" keeps an earlier loss on record when
    // close() runs a second time, until begin() or endTransaction() resets it.
    m_transactionLost = m_transactionLost || m_inTransaction;
    m_inTransaction = false;
}

void PostgresConnection::ensureConnected()
{
    if (m_transactionLost)
        throw PostgresError(PostgresError::unreachableMessage(), QByteArray(), true);
    if (isOpen())
        return;
    close();
    // The stored failure is tested first because the timer has no start before the first one.
    // Repeating the failure does not restart the timer: a call after 400 ms gets the old error,
    // one after 1000 ms tries again.
    if (m_lastConnectFailure && m_sinceFailedConnect.elapsed() < reconnectPauseMs)
        throw *m_lastConnectFailure;

    // A dead network shows within seconds rather than never; a row another machine
    // keeps locked for long fails the waiting statement instead of holding it for good.
    QList<QByteArray> keys{"host", "port", "dbname", "user", "application_name", "client_encoding",
                           "connect_timeout", "keepalives", "keepalives_idle", "keepalives_interval",
                           "keepalives_count", "tcp_user_timeout", "options"};
    // Values match the keys by position, so both lists must change together. Connecting may take 5
    // seconds, probes start after 10 idle seconds and repeat every 3, and sent data may stay
    // unacknowledged for 15,000 ms. UTF8 is what the toUtf8() and fromUtf8() calls in this class
    // rely on.
    QList<QByteArray> values{m_settings.host.toUtf8(), QByteArray::number(m_settings.port),
                             m_settings.database.toUtf8(), m_settings.user.toUtf8(), "vantora", "UTF8",
                             "5", "1", "10", "3", "3", "15000", "-c lock_timeout=30s"};
    // An option left empty in the settings is not passed, so libpq falls back to its own default
    // for it.
    if (!m_settings.password.isEmpty()) {
        keys.append("password");
        values.append(m_settings.password.toUtf8());
    }
    if (!m_settings.sslMode.isEmpty()) {
        keys.append("sslmode");
        values.append(m_settings.sslMode.toUtf8());
    }
    if (!m_settings.sslRootCert.isEmpty()) {
        keys.append("sslrootcert");
        // A file name goes in the encoding of the file system, not in UTF-8 like the other values,
        // because libpq opens the file by these bytes.
        values.append(QFile::encodeName(m_settings.sslRootCert));
    }
    QList<const char *> keyPointers;
    QList<const char *> valuePointers;
    // The pointers lead into keys and values, which must stay alive and unchanged until the
    // connection call returns.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        keyPointers.append(keys[i].constData());
        valuePointers.append(values[i].constData());
    }
    // libpq has no count to go by: it stops at the first null key.
    keyPointers.append(nullptr);
    valuePointers.append(nullptr);

    // The final 0 keeps libpq from reading a database name that contains "=" as a whole connection
    // string.
    pg_conn *conn = PQconnectdbParams(keyPointers.constData(), valuePointers.constData(), 0);
    // A failed attempt usually still returns an object, which holds the message and must be freed,
    // so the text is copied first. Null means that not even the object could be allocated.
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        const QString detail = conn ? QString::fromUtf8(PQerrorMessage(conn)) : QStringLiteral("out of memory");
        if (conn)
            PQfinish(conn);
        failConnect(detail);
    }
    // Set before the hooks run, so that a hook can call exec(): the nested ensureConnected() finds
    // the connection open and returns.
    m_conn = conn;
    m_lastConnectFailure.reset();
    ++m_connectionNumber;
    try {
        for (const ConnectHook &hook : std::as_const(m_hooks))
            hook(*this);
    } catch (...) {
        // A session with only some of its hooks done must not stay in use; after closing, the next
        // call connects anew and runs them from the first.
        close();
        throw;
    }
}

// Stores the failure before throwing it, so that ensureConnected() can repeat it during the pause.
// Encryption is tested first and wins when a message matches both lists. Only an unreachable
// server is marked as a lost connection, which callers may retry.
void PostgresConnection::failConnect(const QString &detail)
{
    m_sinceFailedConnect.start();
    if (isEncryptionFailure(detail)) {
        m_lastConnectFailure = PostgresError(insecurePrefix + essentialLine(detail), QByteArray(), false);
    } else if (isRefusal(detail)) {
        m_lastConnectFailure = PostgresError(refusedPrefix + essentialLine(detail), QByteArray(), false);
    } else {
        qCWarning(serverLog, "Cannot connect to the school's server: %s", qPrintable(detail.trimmed()));
        m_lastConnectFailure = PostgresError(PostgresError::unreachableMessage(), QByteArray(), true);
    }
    throw *m_lastConnectFailure;
}

PostgresResult PostgresConnection::checked(pg_result *result, const char *sql)
{
    PostgresResult answer(result);
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return answer;
    const QByteArray sqlState = result ? QByteArray(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QByteArray();
    // Any one of these signs is enough. The message is logged before close(), which frees the
    // object that holds it.
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK || isConnectionState(sqlState)) {
        qCWarning(serverLog, "Lost the connection to the school's server: %s",
                  m_conn ? PQerrorMessage(m_conn) : "no connection");
        close();
        throw PostgresError(PostgresError::unreachableMessage(), sqlState, true);
    }
    // Without a primary message, as when there is no result at all, the connection's own error
    // text is used.
    const char *primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    const QString message = QString::fromUtf8(primary ? primary : PQerrorMessage(m_conn));
    qCDebug(serverLog, "Statement failed (%s): %s", sqlState.constData(), sql);
    throw PostgresError(QStringLiteral("The school's server refused the request: %1").arg(message), sqlState, false);
}

// The parameter types of the first call are fixed for the session; later calls with the same text
// must pass the same types, since they are not compared.
QByteArray PostgresConnection::preparedName(const char *sql, const PostgresParams &params)
{
    const auto found = m_prepared.constFind(sql);
    if (found != m_prepared.cend())
        return *found;
    // Numbers follow the cache size: after three statements the next is vantora_4. A failed
    // prepare is not inserted, so its name is free for the next try.
    const QByteArray name = "vantora_" + QByteArray::number(m_prepared.size() + 1);
    const QList<unsigned int> &types = params.types();
    QList<Oid> oids(types.cbegin(), types.cend());
    checked(PQprepare(m_conn, name.constData(), sql, int(oids.size()), oids.constData()), sql);
    m_prepared.insert(sql, name);
    return name;
}

PostgresResult PostgresConnection::exec(const char *sql, const PostgresParams &params)
{
    ensureConnected();
    // Looked up only after ensureConnected(), because reconnecting empties the cache.
    const QByteArray name = preparedName(sql, params);
    QList<const char *> values;
    QList<int> lengths;
    // One format entry of 1, meaning binary, for each parameter; braces instead of parentheses
    // would make a list of two numbers.
    const QList<int> formats(params.count(), 1);
    for (const QByteArray &value : params.values()) {
        values.append(value.constData());
        lengths.append(int(value.size()));
    }
    return checked(PQexecPrepared(m_conn, name.constData(), params.count(), values.constData(),
                                  lengths.constData(), formats.constData(), 1),
                   sql);
}

void PostgresConnection::execScript(const char *sql)
{
    ensureConnected();
    // PQexec stops at the first failing statement and returns the last result, so checking that
    // one covers the script.
    checked(PQexec(m_conn, sql), sql);
}

void PostgresConnection::begin()
{
    m_commitSent = false;
    m_transactionLost = false;
    execScript("BEGIN");
    // Set only once BEGIN succeeded: a connection lost during BEGIN leaves no transaction to mark
    // as lost.
    m_inTransaction = true;
}

void PostgresConnection::commit()
{
    // Set before sending, because from here on a lost connection leaves the outcome unknown. If
    // COMMIT fails, m_inTransaction stays true and endTransaction() rolls back.
    m_commitSent = true;
    execScript("COMMIT");
    m_inTransaction = false;
}

// Runs from a destructor, so ROLLBACK goes straight to libpq and its result is dropped instead of
// passing checked(), which could throw. m_commitSent is left alone: transaction() reads it after
// this has run.
void PostgresConnection::endTransaction()
{
    const bool open = m_inTransaction;
    m_inTransaction = false;
    m_transactionLost = false;
    if (open && isOpen())
        PQclear(PQexec(m_conn, "ROLLBACK"));
}

bool PostgresConnection::isRetriableConflict(const PostgresError &error)
{
    return error.sqlState() == postgres::SerializationFailure || error.sqlState() == postgres::DeadlockDetected;
}

// The upper bound is exclusive and grows with the attempt: 5 to 19 ms after the first, 5 to 79 ms
// after the fourth.
void PostgresConnection::pauseBeforeRetry(int attempt)
{
    // Two machines that collided should not collide again in step.
    QThread::msleep(quint64(QRandomGenerator::global()->bounded(5, 20 * attempt)));
}

// Does not connect by itself. A loss is thrown once; later calls return an empty list until
// something else reconnects.
QList<PostgresConnection::Notification> PostgresConnection::takeNotifications()
{
    QList<Notification> notifications;
    if (!m_conn)
        return notifications;
    if (!PQconsumeInput(m_conn) || PQstatus(m_conn) != CONNECTION_OK) {
        qCWarning(serverLog, "Lost the connection to the school's server: %s", PQerrorMessage(m_conn));
        close();
        throw PostgresError(PostgresError::unreachableMessage(), QByteArray(), true);
    }
    while (PGnotify *notify = PQnotifies(m_conn)) {
        notifications.append({QString::fromUtf8(notify->relname), QString::fromUtf8(notify->extra), notify->be_pid});
        PQfreemem(notify);
    }
    return notifications;
}

QString PostgresConnection::quoted(const QString &text, char *(*escape)(pg_conn *, const char *, size_t))
{
    ensureConnected();
    const QByteArray utf8 = text.toUtf8();
    // libpq needs the open connection to know its encoding. The returned text already includes the
    // quotes and is copied before it is freed.
    char *quoted = escape(m_conn, utf8.constData(), size_t(utf8.size()));
    if (!quoted)
        throw BackendError(QStringLiteral("Cannot quote %1: %2").arg(text, QString::fromUtf8(PQerrorMessage(m_conn))));
    const QString result = QString::fromUtf8(quoted);
    PQfreemem(quoted);
    return result;
}

QString PostgresConnection::quotedIdentifier(const QString &name)
{
    return quoted(name, PQescapeIdentifier);
}

QString PostgresConnection::quotedLiteral(const QString &text)
{
    return quoted(text, PQescapeLiteral);
}

QString PostgresConnection::encryptedPassword(const QString &password, const QString &role)
{
    ensureConnected();
    // Naming the method spares libpq from asking the server which one it uses.
    char *encrypted = PQencryptPasswordConn(m_conn, password.toUtf8().constData(), role.toUtf8().constData(),
                                            "scram-sha-256");
    if (!encrypted)
        throw BackendError(QStringLiteral("Cannot prepare the password of %1: %2")
                               .arg(role, QString::fromUtf8(PQerrorMessage(m_conn))));
    const QString result = QString::fromUtf8(encrypted);
    PQfreemem(encrypted);
    return result;
}

} // namespace vantora
