// The deployment settings that choose the backend and say how to reach the server.

#include "core/backend/deployment_settings.h"
#include "support/temp_backend.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vantora;
using namespace vantora::test;

namespace {

// Decodes the literal as UTF-8, so paths, settings and expected message fragments are all compared
// as QString.
QString s(const char *text) { return QString::fromUtf8(text); }

// The JSON rows below spell this text out again as a literal. Change both together, or the checks
// that a message hides the password would look for text the file never held.
const QString serverPassword = s("Server-Secret-8181");

} // namespace

// Each test, and each data row, works on one deployment.json in a temporary directory of its own.
// Tests put the file there with writeSettings() or save(), then look at what
// DeploymentSettings::load() returns or at the message it fails with.
class ServerSettingsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    // Dropping the QTemporaryDir deletes the directory and the settings file in it, so no row can
    // load what an earlier one wrote.
    void cleanup() { m_dir.reset(); }

    void embeddedIsTheDefault();
    void serverSettingsRoundTrip();
    void absentServerValuesTakeDefaults();
    void malformedServerSettingsAreReported_data();
    void malformedServerSettingsAreReported();
    void secretInAFileOthersCanReadIsRefused_data();
    void secretInAFileOthersCanReadIsRefused();
    void fileWithoutSecretsMayBeReadByOthers();

private:
    // The default mode is owner-only, so rows that carry a password get past the permission check
    // unless a test adds a wider mode itself.
    QString writeSettings(const QByteArray &json, QFileDevice::Permissions permissions = QFileDevice::ReadOwner
                                                                                        | QFileDevice::WriteOwner);

    // Empty outside a running test; writeSettings() dereferences it, so it may be called only
    // after init().
    std::unique_ptr<QTemporaryDir> m_dir;
};

void ServerSettingsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // When this fails, Qt Test does not run the test function, so no test writes into a directory
    // that was never made.
    QVERIFY(m_dir->isValid());
}

QString ServerSettingsTest::writeSettings(const QByteArray &json, QFileDevice::Permissions permissions)
{
    const QString path = m_dir->filePath(s("deployment.json"));
    QFile file(path);
    // A short write counts as a failure too, because the byte count is compared. The function
    // returns a QString, so it aborts with qFatal() instead of using QVERIFY, which leaves a
    // function with a bare return.
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.setPermissions(permissions))
        qFatal("cannot write the settings file");
    // The QFile is flushed and closed as it goes out of scope here, so the caller can load the
    // path at once.
    return path;
}

void ServerSettingsTest::embeddedIsTheDefault()
{
    // An empty object is a valid file: with no "backend" key the embedded store is chosen and no
    // host is demanded.
    const DeploymentSettings settings = DeploymentSettings::load(writeSettings("{}"));
    QCOMPARE(settings.backend, BackendKind::Embedded);
}

void ServerSettingsTest::serverSettingsRoundTrip()
{
    DeploymentSettings saved;
    saved.backend = BackendKind::Server;
    saved.server.host = s("office-pc");
    // Port, database, user and password all differ from the defaults checked in
    // absentServerValuesTakeDefaults(). A value lost by save() or load() therefore shows as a
    // mismatch instead of being covered by its default.
    saved.server.port = 6543;
    saved.server.database = s("school");
    saved.server.user = s("desk");
    saved.server.password = serverPassword;
    saved.server.sslMode = s("require");
    const QString path = m_dir->filePath(s("deployment.json"));
    saved.save(path);

    const DeploymentSettings loaded = DeploymentSettings::load(path);
    QCOMPARE(loaded.backend, BackendKind::Server);
    QCOMPARE(loaded.server.host, saved.server.host);
    QCOMPARE(loaded.server.port, 6543);
    QCOMPARE(loaded.server.database, saved.server.database);
    QCOMPARE(loaded.server.user, saved.server.user);
    QCOMPARE(loaded.server.password, serverPassword);
    QCOMPARE(loaded.server.sslMode, saved.server.sslMode);
    // The mask keeps the two read bits of group and others, and neither may be set. A file saved
    // with mode 0640 would leave ReadGroup here and fail; load() would also refuse it, as it holds
    // a password.
    QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

void ServerSettingsTest::absentServerValuesTakeDefaults()
{
    const DeploymentSettings settings =
        DeploymentSettings::load(writeSettings(R"({"backend": "server", "server": {"host": "10.0.0.5"}})"));
    QCOMPARE(settings.server.host, s("10.0.0.5"));
    // PostgreSQL's usual port, taken because the JSON names nothing but the host.
    QCOMPARE(settings.server.port, 5432);
    QCOMPARE(settings.server.database, s("vantora"));
    QCOMPARE(settings.server.user, s("vantora"));
    QVERIFY(settings.server.password.isEmpty()); // then ~/.pgpass supplies it
}

void ServerSettingsTest::malformedServerSettingsAreReported_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");

    // The second column is a fragment the message must contain, here the accepted values followed
    // by the one found.
    QTest::newRow("unknown backend") << QByteArray(R"({"backend": "cloud"})") << s("\"embedded\" or \"server\", not \"cloud\"");
    QTest::newRow("backend not text") << QByteArray(R"({"backend": 1})") << s("\"backend\"");
    QTest::newRow("server not an object") << QByteArray(R"({"server": "office-pc"})") << s("\"server\"");
    // Choosing the server makes the host required, while the "{}" file of the embedded default
    // loads without one.
    QTest::newRow("no host") << QByteArray(R"({"backend": "server"})") << s("server.host");
    // This row has no "backend" key, yet the server object is still checked. 70000 is above 65535,
    // the highest TCP port.
    QTest::newRow("port out of range") << QByteArray(R"({"server": {"host": "a", "port": 70000}})") << s("server.port");
    // A fraction must be reported, not cut down to 5432.
    QTest::newRow("port with a fraction") << QByteArray(R"({"server": {"host": "a", "port": 5432.5}})") << s("server.port");
    QTest::newRow("port as words") << QByteArray(R"({"server": {"host": "a", "port": "five"}})") << s("server.port");
    // An empty user is an error, whereas an absent one becomes "vantora".
    QTest::newRow("empty user") << QByteArray(R"({"server": {"host": "a", "user": ""}})") << s("server.user");
    // The wrong value contains the real password, so a message that quoted what it found would
    // fail the last check of the test.
    QTest::newRow("password not text")
        << QByteArray(R"({"server": {"host": "a", "password": ["Server-Secret-8181"]}})") << s("server.password");
}

void ServerSettingsTest::malformedServerSettingsAreReported()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    const QString path = writeSettings(json);

    const QString message = messageOf([&] { DeploymentSettings::load(path); });

    QVERIFY2(message.contains(expected), qPrintable(message));
    QVERIFY2(message.contains(path), qPrintable(message));
    QVERIFY2(!message.contains(serverPassword), "the message shows the server's password");
}

void ServerSettingsTest::secretInAFileOthersCanReadIsRefused_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("named");
    QTest::newRow("server's password")
        << QByteArray(R"({"backend": "server", "server": {"host": "a", "password": "Server-Secret-8181"}})")
        << serverPassword << s("the server's password");
    // The server object has no password here, so the other secret alone must cause the refusal.
    QTest::newRow("initial account password, password in ~/.pgpass")
        << QByteArray(R"({"backend": "server", "initialAccountPassword": "Initial-Secret-77", "server": {"host": "a"}})")
        << s("Initial-Secret-77") << s("the initial account password");
    // With no "backend" key the embedded store is used, and the file is held to the same rule.
    QTest::newRow("initial account password, embedded store")
        << QByteArray(R"({"initialAccountPassword": "Initial-Secret-77"})") << s("Initial-Secret-77")
        << s("the initial account password");
}

// libpq refuses a password file others can read; the settings file is held to the same
// for every secret it holds.
void ServerSettingsTest::secretInAFileOthersCanReadIsRefused()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, secret);
    QFETCH(QString, named);
    // Either bit alone must be enough, so the file is tried with mode 0604 and then 0640. The
    // second pass rewrites the file that the first left owner-only.
    for (const QFileDevice::Permission others : {QFileDevice::ReadOther, QFileDevice::ReadGroup}) {
        const QString path = writeSettings(json, QFileDevice::ReadOwner | QFileDevice::WriteOwner | others);

        const QString message = messageOf([&] { DeploymentSettings::load(path); });

        QVERIFY2(message.contains(named + s(" but other users may read it")), qPrintable(message));
        QVERIFY(!message.contains(secret));
        // Nothing but the mode changes before the second load, which shows that the permissions
        // caused the refusal and not the content.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        const DeploymentSettings settings = DeploymentSettings::load(path);
        // Each row puts its secret in one of the two fields, so a match in either shows it was
        // read.
        QVERIFY(settings.server.password == secret || settings.initialAccountPassword == secret);
    }
}

// Without a secret the file may be shared: the server's password then comes from ~/.pgpass.
void ServerSettingsTest::fileWithoutSecretsMayBeReadByOthers()
{
    const QString path = writeSettings(R"({"backend": "server", "server": {"host": "a"}})",
                                       QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    // Mode 0604 is refused in the test above; here it loads because the file holds no secret.
    QCOMPARE(DeploymentSettings::load(path).server.host, s("a"));
}

QTEST_GUILESS_MAIN(ServerSettingsTest)
#include "tst_server_settings.moc"
