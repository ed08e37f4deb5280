// Vantora started while the school's server is away: the first screen says so, with or
// without a remembered sign-in, and the program opens by itself once the server is back.
// It stops the shared test server, so CTest runs it alone.

#include "const/custom_text.h"
#include "harness/ui_harness.h"
#include "support/test_server.h"

#include <QTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

class ServerStartUpTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void startUpWaitsForTheServer_data();
    void startUpWaitsForTheServer();

private:
    QString shown(const QString &name) const
    {
        const auto *text = m_ui->find<CustomText>(name);
        return text ? text->text() : QString();
    }

    std::unique_ptr<UiHarness> m_ui;
};

void ServerStartUpTest::init()
{
    VANTORA_NEED_TEST_SERVER();
    m_ui = std::make_unique<UiHarness>(BackendKind::Server);
}

void ServerStartUpTest::cleanup()
{
    if (TestServer::isAvailable())
        TestServer::start(); // after a failure midway; refused when it runs
    m_ui.reset();
}

void ServerStartUpTest::startUpWaitsForTheServer_data()
{
    QTest::addColumn<bool>("remembered");
    QTest::addColumn<QString>("home");
    QTest::newRow("remembered sign-in") << true << u"customScreen1"_s;
    QTest::newRow("nobody signed in") << false << u"loginScreen"_s;
}

void ServerStartUpTest::startUpWaitsForTheServer()
{
    QFETCH(bool, remembered);
    QFETCH(QString, home);
    m_ui->seedAdministrator();
    if (remembered)
        m_ui->signInDirectly();
    QVERIFY(TestServer::stop());

    m_ui->app().start(m_ui->backend().settings());

    QTRY_COMPARE_WITH_TIMEOUT(shown(u"messageTitle"_s), u"Vantora is waiting for the school's server"_s, 15000);
    QVERIFY2(shown(u"messageText"_s).startsWith(u"The school's server cannot be reached."_s),
             qPrintable(shown(u"messageText"_s)));
    QVERIFY(shown(u"messageText"_s).contains(u"tries again"_s));
    QTest::qWait(2500); // it keeps trying, and keeps saying so
    QCOMPARE(m_ui->top()->objectName(), u"messageScreen"_s);

    QVERIFY(TestServer::start());
    QTRY_COMPARE_WITH_TIMEOUT(m_ui->top()->objectName(), home, 20000);
}

QTEST_MAIN(ServerStartUpTest)
#include "tst_server_start_up.moc"
