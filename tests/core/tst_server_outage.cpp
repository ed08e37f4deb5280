// The school's server goes away and comes back: every call says so clearly meanwhile,
// nothing is shown as done that was not, and the program carries on by itself after.
// These tests stop the shared test server, so CTest runs them alone.

#include "core/services/firebase_connect.h"
#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QSignalSpy>
#include <QTest>

using namespace vantora;
using namespace vantora::test;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

const QString unreachable = s("the school's server cannot be reached");

DocumentData openDay(const char *id)
{
    return {{s("id"), s(id)}, {s("name"), s("Open day")}};
}

} // namespace

class ServerOutageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void lostConnectionIsReopenedWithoutAFailure();
    void callsFailClearlyWhileTheServerIsDownAndWorkAfter();
    void liveListReportsTheOutageOnceAndRecovers();

private:
    std::unique_ptr<TempBackend> m_backend;
};

void ServerOutageTest::init()
{
    VANTORA_NEED_TEST_SERVER();
    m_backend = std::make_unique<TempBackend>(BackendKind::Server);
    await(FirebaseConnect().addEvent(openDay("e1")));
}

void ServerOutageTest::cleanup()
{
    if (TestServer::isAvailable())
        TestServer::start(); // after a failure midway; refused when it runs
    m_backend.reset();
}

// The server ended this program's session (a restart, an administrator): the next
// read reconnects and succeeds, the next write too.
void ServerOutageTest::lostConnectionIsReopenedWithoutAFailure()
{
    TestServer::exec(m_backend->settings().server.database,
                     s("SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                       " WHERE application_name = 'vantora' AND datname = current_database() AND pid <> pg_backend_pid()"));
    QCOMPARE(await(FirebaseConnect().getEvents()).size(), 1);

    TestServer::exec(m_backend->settings().server.database,
                     s("SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                       " WHERE application_name = 'vantora' AND datname = current_database() AND pid <> pg_backend_pid()"));
    await(FirebaseConnect().addEvent(openDay("e2")));
    QCOMPARE(await(FirebaseConnect().getEvents()).size(), 2);
}

void ServerOutageTest::callsFailClearlyWhileTheServerIsDownAndWorkAfter()
{
    QVERIFY(TestServer::stop());

    QCOMPARE(failureOf(FirebaseConnect().getEvents()), unreachable);
    QCOMPARE(failureOf(FirebaseConnect().addEvent(openDay("e2"))), unreachable);
    QCOMPARE(failureOf(FirebaseConnect().signIn(s("head@school.test"), s("whatever-password"))), unreachable);

    QVERIFY(TestServer::start());
    QTRY_VERIFY_WITH_TIMEOUT(failureOf(FirebaseConnect().getEvents()).isEmpty(), 15000);
    // The write made during the outage was reported as failed, and it is not there.
    QCOMPARE(await(FirebaseConnect().getEvents()).size(), 1);
    await(FirebaseConnect().addEvent(openDay("e2")));
    QCOMPARE(await(FirebaseConnect().getEvents()).size(), 2);
}

void ServerOutageTest::liveListReportsTheOutageOnceAndRecovers()
{
    auto *stream = FirebaseConnect().getStudentsStream(this);
    QSignalSpy failures(stream, &LiveStream::failed);
    QTRY_VERIFY(stream->hasData());

    QVERIFY(TestServer::stop());
    QTRY_COMPARE_WITH_TIMEOUT(failures.size(), 1, 10000);
    QCOMPARE(failures.first().first().toString(), unreachable);
    QCOMPARE(stream->error(), unreachable);
    QTest::qWait(1500); // polls go on meanwhile
    QCOMPARE(failures.size(), 1);

    QVERIFY(TestServer::start());
    {
        BackendApp other(m_backend->settings());
        await(FirebaseConnect(other).addStudent(s("s1"), {{s("id"), s("s1")}, {s("name"), s("Sami")}}));
    }
    QTRY_COMPARE_WITH_TIMEOUT(stream->latest().size(), 1, 15000);
    QVERIFY(stream->error().isEmpty());
    delete stream;
}

QTEST_GUILESS_MAIN(ServerOutageTest)
#include "tst_server_outage.moc"
