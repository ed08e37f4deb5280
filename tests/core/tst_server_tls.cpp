// Encrypted connections to the school's server: server-setup --tls on the test cluster
// that listens on 127.0.0.1, verified connections from staff settings, and the server's
// own reason when the settings ask for more than the server offers.

#include "core/backend/deployment_settings.h"
#include "core/backend/server/postgres_connection.h"
#include "core/services/firebase_connect.h"
#include "support/school_server.h"
#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QFileInfo>
#include <QTest>

using namespace vantora;
using namespace vantora::test;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// Opens a superuser connection for one script and closes it on return, so no session stays open
// between calls.
void runOnTcpCluster(const char *sql)
{
    PostgresConnection connection(TestServer::tcpSuperuserSettings(s("postgres")));
    connection.execScript(sql);
}

} // namespace

// Both tests set up a school on the shared TCP cluster. The --tls setup changes settings of the
// whole cluster, which outlive the school, so cleanup() has to undo them: the other test relies on
// a server that offers no encryption, in whatever order the two run.
class ServerTlsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void encryptionTheServerDoesNotOfferIsSaid();
    void setupEncryptsAndStaffSettingsVerifyTheServer();

private:
    std::unique_ptr<TempBackend> m_folder;
    std::unique_ptr<SchoolServer> m_school;
};

void ServerTlsTest::init()
{
    VANTORA_NEED_TEST_SERVER();
    QVERIFY2(TestServer::tcpPort() > 0, "the test server was started without its TCP cluster");
    m_folder = std::make_unique<TempBackend>();
    // The last argument is the host that the staff file will name and that the --tls certificate
    // is made for; both tests check for it.
    m_school = std::make_unique<SchoolServer>(m_folder->path(), TestServer::tcpSocketDirectory(), TestServer::tcpPort(),
                                              s("127.0.0.1"));
}

void ServerTlsTest::cleanup()
{
    // The school was built on the folder's path, so it goes before the folder does.
    m_school.reset();
    m_folder.reset();
    if (!TestServer::isAvailable())
        return;
    // PostgreSQL refuses ALTER SYSTEM inside a transaction block, and statements sent together as
    // one query share a transaction, so each needs a call of its own.
    runOnTcpCluster("ALTER SYSTEM RESET ssl");
    runOnTcpCluster("ALTER SYSTEM RESET ssl_cert_file");
    runOnTcpCluster("ALTER SYSTEM RESET ssl_key_file");
    // ALTER SYSTEM changes only the stored configuration. The running server drops the certificate
    // settings when it reloads, so this has to come last.
    runOnTcpCluster("SELECT pg_reload_conf()");
}

void ServerTlsTest::encryptionTheServerDoesNotOfferIsSaid()
{
    const AdminOutcome setup = m_school->setup();
    QVERIFY2(setup.exitCode == 0, qPrintable(setup.err));
    DeploymentSettings staff = DeploymentSettings::load(m_school->staffFile());
    QCOMPARE(staff.server.host, s("127.0.0.1"));
    // With "require" libpq gives up instead of falling back to a plain connection, and this setup
    // ran without --tls.
    staff.server.sslMode = s("require");

    BackendApp machine(staff);
    const QString failure = failureOf(FirebaseConnect(machine).getEvents());

    // The part after the colon is libpq's own wording, compared in full, so a libpq that words it
    // differently fails here.
    QCOMPARE(failure, s("The school's server cannot be reached securely: server does not support SSL, but SSL was required"));
}

void ServerTlsTest::setupEncryptsAndStaffSettingsVerifyTheServer()
{
    const AdminOutcome setup = m_school->setup({s("--tls")});
    QVERIFY2(setup.exitCode == 0, qPrintable(setup.err));
    QVERIFY2(setup.out.contains(s("PostgreSQL now encrypts connections with the certificate for 127.0.0.1")),
             qPrintable(setup.out));
    QVERIFY2(setup.out.contains(s("\"sslMode\": \"verify-full\"")), qPrintable(setup.out));
    const DeploymentSettings staff = DeploymentSettings::load(m_school->staffFile());
    QCOMPARE(staff.server.sslMode, s("verify-full"));
    // The verify-full mode needs a root certificate to check the server against. The path is
    // absolute and leads to the folder of the staff file.
    QCOMPARE(staff.server.sslRootCert, QFileInfo(m_school->staffFile()).absoluteDir().filePath(s("vantora-ca.crt")));
    QVERIFY(QFileInfo::exists(staff.server.sslRootCert));

    {
        BackendApp machine(staff);
        // The event is written through one FirebaseConnect and read through another, so both
        // directions work over the verified connection.
        await(FirebaseConnect(machine).addEvent({{s("id"), s("e1")}, {s("name"), s("Open day")}}));
        QCOMPARE(await(FirebaseConnect(machine).getEvents()).size(), 1);
    }
    PostgresConnection connection(staff.server);
    // Asks the server rather than the client: pg_stat_ssl has a row for each backend process, and
    // pg_backend_pid() picks the one serving this connection.
    QVERIFY(connection.exec("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()").boolean(0, 0));

    // The certificate proves the address the staff machines use, and no other.
    DeploymentSettings elsewhere = staff;
    elsewhere.server.host = s("localhost");
    BackendApp mistaken(elsewhere);
    const QString failure = failureOf(FirebaseConnect(mistaken).getEvents());
    QVERIFY2(failure.startsWith(s("The school's server cannot be reached securely: ")), qPrintable(failure));
    QVERIFY2(failure.contains(s("does not match host name \"localhost\"")), qPrintable(failure));

    // Run again, it keeps the certificates.
    const AdminOutcome again = m_school->setup({s("--tls")});
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    // A new authority certificate would shut out staff machines that still hold the earlier
    // vantora-ca.crt.
    QVERIFY2(!again.out.contains(s("Made the")), qPrintable(again.out));
    QVERIFY(DeploymentSettings::load(m_school->staffFile()).server.sslMode == s("verify-full"));
}

QTEST_GUILESS_MAIN(ServerTlsTest)
#include "tst_server_tls.moc"
