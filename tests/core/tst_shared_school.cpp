// Several staff machines on one school: separate processes, each with its own backend,
// on the same embedded file or the same server database.

#include "core/backend/server/postgres_connection.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/services/firebase_connect.h"
#include "support/admin_tool.h"
#include "support/store_fixture.h"
#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace vantora;
using namespace vantora::test;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// Returns straight after start(), without waiting for the program to run, so a failed start shows
// up later in readLine() or finishedCleanly(). The caller owns the process, and destroying a
// QProcess kills it if it is still running, so a test that fails early leaves no helper behind.
std::unique_ptr<QProcess> startHelper(const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    process->start(s(VANTORA_TEST_HELPER_BINARY), arguments);
    return process;
}

// The exit code means something only after a normal exit, so a crash is ruled out first.
bool finishedCleanly(QProcess &process)
{
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Takes one line and leaves later ones buffered for the next call. Output can arrive in pieces, so
// it waits until a whole line is there. The 60 seconds apply to each wait, and a helper that ends
// without a line gives false.
bool readLine(QProcess &process, const QByteArray &expected)
{
    while (!process.canReadLine())
        if (!process.waitForReadyRead(60000))
            return false;
    return process.readLine().trimmed() == expected;
}

// Holds back every write to the school's documents while reads go on: an open write
// transaction on the embedded file, a SHARE lock on the server's table.
class WriteHold
{
public:
    // The lock is held once the constructor returns. SHARE conflicts with the lock that inserts,
    // updates and deletes take, but not with plain reads. BEGIN IMMEDIATE takes SQLite's write
    // lock at once, where a plain BEGIN would wait for the first write.
    explicit WriteHold(const DeploymentSettings &settings) : m_settings(settings)
    {
        if (settings.backend == BackendKind::Server) {
            m_server = std::make_unique<PostgresConnection>(settings.server);
            m_server->execScript("BEGIN; LOCK TABLE documents IN SHARE MODE");
        } else {
            m_file = std::make_unique<SqliteConnection>(settings.databasePath());
            m_file->exec("BEGIN IMMEDIATE");
        }
    }
    // Nothing was written, so COMMIT just releases the lock and lets the waiting writers go on.
    ~WriteHold()
    {
        if (m_server)
            m_server->execScript("COMMIT");
        else
            m_file->exec("COMMIT");
    }

    // The server shows who waits for a lock; the embedded file does not, so there the
    // writers get a moment to reach their write.
    bool waitForWaiters(int count)
    {
        if (!m_server) {
            QTest::qWait(700);
            return true;
        }
        // Uses its own connection because PostgreSQL keeps repeating the activity snapshot first
        // read inside a transaction, and m_server is in one.
        PostgresConnection observer(m_settings.server);
        return QTest::qWaitFor([&] {
            return observer.exec("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()"
                                 " AND wait_event_type = 'Lock'").integer(0, 0) == count;
        }, 30000);
    }

private:
    DeploymentSettings m_settings;
    std::unique_ptr<PostgresConnection> m_server;
    std::unique_ptr<SqliteConnection> m_file;
};

} // namespace

class SharedSchoolTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Global rows make each test run once per backend; init() picks up the row.
    void initTestCase_data() { StoreFixture::addBackendRows(); }
    void init();
    void cleanup() { m_backend.reset(); }

    void liveListSeesAnotherProgramsIntake();
    void anotherMachinesLiveListSeesThisOnesWrite();
    void termsOpenedAtOnceLeaveOneCurrent();

private:
    QList<Document> currentSessions() { return m_backend->all(s("Session")); }

    std::unique_ptr<TempBackend> m_backend;
};

void SharedSchoolTest::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    m_backend = std::make_unique<TempBackend>(backend);
}

void SharedSchoolTest::liveListSeesAnotherProgramsIntake()
{
    auto *stream = FirebaseConnect().getPreRegisteredStream(this);
    QSignalSpy updates(stream, &LiveStream::updated);
    // The empty first state has to arrive before the intake runs, so that the child can only
    // appear through a later update.
    QTRY_VERIFY(stream->hasData());
    QVERIFY(stream->latest().isEmpty());

    const QString file = m_backend->path() + s("/intake.json");
    QFile json(file);
    QVERIFY(json.open(QIODevice::WriteOnly));
    json.write(R"({"preRegistrations": [{"id": "zoe", "name": "Zoe", "familyName": "Lee", "school": "Oak School",
        "schoolLevel": "Year 3", "dateOfBirth": "5 / 9 / 2017", "level": "Starters",
        "parent": {"name": "Ann", "familyName": "Bob Lee", "phoneNumber": "0555 123 456",
                   "email": "lee@example.com"}}]})");
    json.close();
    const AdminOutcome intake = runAdmin({s("--settings"), m_backend->settingsFile(), s("intake"), file});
    QVERIFY2(intake.exitCode == 0, qPrintable(intake.err));

    // The tool's exit does not mean that the stream has noticed the write yet, so the check is
    // retried.
    QTRY_COMPARE(stream->latest().size(), 1);
    QCOMPARE(stream->latest().first().documentId, s("zoe"));
    QVERIFY(stream->latest().first().canAdmit());
    QVERIFY(stream->error().isEmpty());
    delete stream;
}

void SharedSchoolTest::anotherMachinesLiveListSeesThisOnesWrite()
{
    const auto watcher = startHelper({s("watch"), m_backend->settingsFile(), s("Student"), s("1")});
    // Writing before the helper watches would not show that a running watch notices the change.
    QVERIFY(readLine(*watcher, "watching"));

    await(FirebaseConnect().addStudent(s("s1"), {{s("id"), s("s1")}, {s("name"), s("Sami")}}));

    // Nothing tells the watcher to stop: it has to end by itself with code 0 after the write.
    QVERIFY2(finishedCleanly(*watcher), watcher->readAllStandardError().constData());
}

// Both machines open a term while writes are held back, so that each has started
// before either could write; once released, exactly one session is current.
void SharedSchoolTest::termsOpenedAtOnceLeaveOneCurrent()
{
    const int rounds = 3;
    QVERIFY(currentSessions().isEmpty()); // and the server's tables exist
    const auto first = startHelper({s("open-sessions"), m_backend->settingsFile(), s("first"), QString::number(rounds)});
    const auto second = startHelper({s("open-sessions"), m_backend->settingsFile(), s("second"), QString::number(rounds)});
    for (int round = 0; round < rounds; ++round) {
        {
            // The inner block sets how long the hold lasts: its closing brace releases the
            // writers, and the answers are read after that. Reading them inside would wait for
            // writes that cannot finish.
            WriteHold hold(m_backend->settings());
            // write() may only queue the line; the event loop that runs inside waitForWaiters()
            // sends it out.
            first->write("go\n");
            second->write("go\n");
            QVERIFY(hold.waitForWaiters(2));
        }
        const QByteArray done = "opened " + QByteArray::number(round);
        QVERIFY2(readLine(*first, done), first->readAllStandardError().constData());
        QVERIFY2(readLine(*second, done), second->readAllStandardError().constData());

        const QList<Document> sessions = currentSessions();
        // Earlier sessions stay stored, two more per round: 2, 4, then 6. A session without the
        // field counts as not current.
        QCOMPARE(sessions.size(), 2 * (round + 1));
        int current = 0;
        for (const Document &session : sessions)
            current += session.data.value(s("isCurrent")).toBool() ? 1 : 0;
        QCOMPARE(current, 1);
    }
    // Gives the helper end of input, after which it is expected to exit.
    first->closeWriteChannel();
    second->closeWriteChannel();
    QVERIFY(finishedCleanly(*first));
    QVERIFY(finishedCleanly(*second));
}

QTEST_GUILESS_MAIN(SharedSchoolTest)
#include "tst_shared_school.moc"
