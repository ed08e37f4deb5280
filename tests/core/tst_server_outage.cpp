// The school's server goes away and comes back: every call says so clearly meanwhile,
// nothing is shown as done that was not, and the program carries on by itself after.
// These tests stop the shared test server, so CTest runs them alone.

#include "core/backend/server/postgres_connection.h"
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
    void writeWhoseAnswerIsLostIsNotCalledUnreachable();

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
    if (TestServer::isAvailable()) {
        TestServer::start(); // after a failure midway; refused when it runs
        TestServer::exec(s("postgres"), s("ALTER SYSTEM RESET synchronous_standby_names"));
        TestServer::exec(s("postgres"), s("SELECT pg_reload_conf()"));
    }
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

// The server stored the write, and the session ends before its answer arrives: the
// commit waits for a standby that never comes, and the session is ended meanwhile.
void ServerOutageTest::writeWhoseAnswerIsLostIsNotCalledUnreachable()
{
    const QString database = m_backend->settings().server.database;
    TestServer::exec(s("postgres"), s("ALTER DATABASE %1 SET synchronous_commit = on").arg(database));
    TestServer::exec(s("postgres"), s("ALTER SYSTEM SET synchronous_standby_names = 'nobody'"));
    TestServer::exec(s("postgres"), s("SELECT pg_reload_conf()"));
    const QString ours =
        s("application_name = 'vantora' AND datname = '%1' AND pid <> pg_backend_pid()").arg(database);
    // A new session takes the database's setting; the program reconnects by itself.
    TestServer::exec(database, s("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE %1").arg(ours));

    QFuture<void> write = FirebaseConnect().addEvent(openDay("e2"));
    const auto waiting = [&] {
        PostgresConnection connection(TestServer::superuserSettings(database));
        const QString sql = s("SELECT count(*)::bigint FROM pg_stat_activity WHERE wait_event = 'SyncRep' AND %1").arg(ours);
        return connection.exec(qPrintable(sql)).integer(0, 0);
    };
    QTRY_COMPARE_WITH_TIMEOUT(waiting(), qint64(1), 10000);
    TestServer::exec(database, s("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE wait_event = 'SyncRep'"
                                 " AND %1").arg(ours));
    const QString failure = failureOf(write);
    QVERIFY2(failure.contains(s("whether it was stored is not known")), qPrintable(failure));
    QVERIFY(failure != unreachable);

    TestServer::exec(s("postgres"), s("ALTER SYSTEM RESET synchronous_standby_names"));
    TestServer::exec(s("postgres"), s("SELECT pg_reload_conf()"));
    // It was stored: looking, as the message says, finds it.
    QTRY_COMPARE_WITH_TIMEOUT(await(FirebaseConnect().getEvents()).size(), 2, 10000);
}

QTEST_GUILESS_MAIN(ServerOutageTest)
#include "tst_server_outage.moc"
