/*
 * Finds the test cluster through an environment variable, starts and stops it, and gives tests
 * databases of their own. Paths are worked out from folder() at each call, and nothing is cached.
 * Starting and stopping go through the control program in that folder, while SQL goes through a
 * superuser connection that exec() opens for each call. TestDatabase uses exec() both to create
 * and to drop its database, so the server must be up at both ends of its life.
 */
#include "support/test_server.h"

#include "core/backend/server/postgres_connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <atomic>

namespace vantora::test {

namespace {

bool runControl(const QString &command)
{
    QProcess control;
    control.start(QDir(TestServer::folder()).filePath(QStringLiteral("control")), {command});
    return control.waitForFinished(90000) && control.exitStatus() == QProcess::NormalExit && control.exitCode() == 0;
}

} // namespace

QString TestServer::folder()
{
    return qEnvironmentVariable("VANTORA_TEST_SERVER");
}

QString TestServer::socketDirectory()
{
    return QDir(folder()).filePath(QStringLiteral("socket"));
}

QString TestServer::dataDirectory()
{
    return QDir(folder()).filePath(QStringLiteral("data"));
}

QString TestServer::logFile()
{
    return QDir(folder()).filePath(QStringLiteral("server.log"));
}

QString TestServer::tcpSocketDirectory()
{
    return QDir(folder()).filePath(QStringLiteral("tcp/socket"));
}

int TestServer::tcpPort()
{
    QFile file(QDir(folder()).filePath(QStringLiteral("tcp/port")));
    // Gives 0 when the file can't be opened or holds no number; "5433" with a line break after it
    // gives 5433.
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : 0;
}

ServerSettings TestServer::tcpSuperuserSettings(const QString &database)
{
    ServerSettings settings = superuserSettings(database);
    settings.host = tcpSocketDirectory();
    settings.port = tcpPort();
    return settings;
}

bool TestServer::isAvailable()
{
    // Checks only that the control program can be run, so this stays true after stop(). The folder
    // is tested first because QDir takes an empty path as the current directory.
    return !folder().isEmpty() && QFileInfo(QDir(folder()).filePath(QStringLiteral("control"))).isExecutable();
}

bool TestServer::isRequired()
{
    // Any value that isn't empty counts, even 0.
    return !qEnvironmentVariableIsEmpty("VANTORA_REQUIRE_TEST_SERVER");
}

QString TestServer::unavailableReason()
{
    return QStringLiteral("no test server: run scripts/test.sh, or start one with"
                          " scripts/test-server.sh start FOLDER and set VANTORA_TEST_SERVER=FOLDER");
}

ServerSettings TestServer::superuserSettings(const QString &database)
{
    ServerSettings settings;
    settings.host = socketDirectory();
    settings.database = database;
    settings.user = QStringLiteral("postgres");
    return settings;
}

void TestServer::exec(const QString &database, const QString &sql)
{
    PostgresConnection connection(superuserSettings(database));
    connection.execScript(sql.toUtf8().constData());
}

bool TestServer::stop()
{
    return runControl(QStringLiteral("stop"));
}

bool TestServer::start()
{
    return runControl(QStringLiteral("start"));
}

TestDatabase::TestDatabase()
{
    static std::atomic<int> counter{0};
    m_name = QStringLiteral("vantora_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    // The statement is sent from the postgres database because the new one doesn't exist yet. The
    // name has only lower-case letters, digits and underscores, so it needs no quotes.
    TestServer::exec(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1").arg(m_name));
}

TestDatabase::~TestDatabase()
{
    // An exception leaving a destructor would end the whole test program, so a failed drop is only
    // logged.
    try {
        TestServer::exec(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    } catch (const std::exception &error) {
        qWarning("Could not drop the test database %s: %s", qPrintable(m_name), error.what());
    }
}

} // namespace vantora::test
