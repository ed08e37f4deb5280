/*
 * Checks that several processes can share one database file: a watch notices another process's
 * write, and parallel writers lose nothing. The other processes are runs of a helper binary,
 * started by startWriterProcess() and collected by finish(). Each test gets its own directory and
 * store from init(), and the helpers receive the path of that same database.
 */
#include "core/backend/sqlite/sqlite_document_store.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace vantora;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

struct ProcessResult
{
    int exitCode = -1;
    QString errors;
};

// Returns at once without waiting for the start, so several helpers can run side by side. A helper
// that fails to start is reported later, by finish().
std::unique_ptr<QProcess> startWriterProcess(const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    process->start(s(VANTORA_TEST_HELPER_BINARY), arguments);
    return process;
}

// Waits at most two minutes. A timeout or a crash becomes exit code -1 with an explanation, so
// callers need only compare errors and exitCode with the values of a clean run.
ProcessResult finish(QProcess &process)
{
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, s("did not finish: ") + process.errorString()};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class StoreProcessesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void watchSeesWriteOfAnotherProcess();
    void concurrentWritersAllSucceed_data();
    void concurrentWritersAllSucceed();

private:
    QString databasePath() const { return m_dir->filePath(s("store.db")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SqliteDocumentStore> m_store;
};

void StoreProcessesTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_store = std::make_unique<SqliteDocumentStore>(databasePath());
}

void StoreProcessesTest::cleanup()
{
    // The store goes first so that its database is closed before the directory holding it is
    // deleted.
    m_store.reset();
    m_dir.reset();
}

void StoreProcessesTest::watchSeesWriteOfAnotherProcess()
{
    QList<QList<Document>> deliveries;
    QStringList errors;
    const auto handle = m_store->watch(
        s("Student"), [&](const QList<Document> &documents) { deliveries.append(documents); },
        [&](const QString &message) { errors.append(message); });
    QTimer poller;
    // Polling happens only while the event loop runs. QTRY_COMPARE runs it, whereas waiting in
    // finish() does not, so the change is delivered after the helper has ended.
    connect(&poller, &QTimer::timeout, this, [this] { m_store->pollWatches(); });
    poller.start(20);
    // The first delivery is the still empty collection. Waiting for it before starting the writer
    // ensures that the second one is due to the other process.
    QTRY_COMPARE(deliveries.size(), 1);
    QVERIFY(deliveries.first().isEmpty());

    const auto writer = startWriterProcess(
        {s("set"), databasePath(), s("Student/s1"),
         s(R"({"name":"Sam","age":{"$integer":"9"},"fee":{"$double":1},"tags":["a",null]})")});
    const ProcessResult result = finish(*writer);
    QCOMPARE(result.errors, QString());
    QCOMPARE(result.exitCode, 0);

    QTRY_COMPARE(deliveries.size(), 2);
    QCOMPARE(deliveries.last().size(), 1);
    const Document &document = deliveries.last().first();
    QCOMPARE(document.path, s("Student/s1"));
    // The helper's JSON marks number types explicitly: {"$integer":"9"} must arrive as a 64-bit
    // integer, {"$double":1} as the double 1.0, and null as an invalid QVariant.
    const DocumentData expected{{s("name"), s("Sam")},
                                {s("age"), QVariant::fromValue(qint64(9))},
                                {s("fee"), 1.0},
                                {s("tags"), QVariantList{s("a"), QVariant()}}};
    QVERIFY(valuesEqual(document.data, expected));
    QVERIFY(errors.isEmpty());
}

void StoreProcessesTest::concurrentWritersAllSucceed_data()
{
    QTest::addColumn<int>("otherProcesses");
    QTest::addColumn<int>("ownWrites");

    QTest::newRow("two processes") << 2 << 0;
    QTest::newRow("two processes and this one") << 2 << 300;
}

void StoreProcessesTest::concurrentWritersAllSucceed()
{
    QFETCH(int, otherProcesses);
    QFETCH(int, ownWrites);
    const int perProcess = 300;

    std::vector<std::unique_ptr<QProcess>> processes;
    // All helpers are started before this process writes, so that the writers overlap and compete
    // for the lock.
    for (int i = 0; i < otherProcesses; ++i) {
        processes.push_back(startWriterProcess({s("fill"), databasePath(), s("Payment"),
                                                QString::number(perProcess), s("process%1").arg(i)}));
    }
    for (int i = 0; i < ownWrites; ++i)
        m_store->set(s("Payment/own-%1").arg(i), {{s("n"), i}});
    for (const auto &process : processes) {
        const ProcessResult result = finish(*process);
        QCOMPARE(result.errors, QString());
        QCOMPARE(result.exitCode, 0);
    }

    const QList<Document> payments = m_store->query(Query{s("Payment"), {}});
    // With two helpers this expects 600 documents in the first row and 900 in the second, where
    // this process adds 300 of its own.
    QCOMPARE(payments.size(), otherProcesses * perProcess + ownWrites);
    for (int i = 0; i < otherProcesses; ++i) {
        const QString writer = s("process%1").arg(i);
        // The total alone could hide a fault in the index; a filtered query per writer must find
        // all 300 of its documents too.
        QCOMPARE(m_store->query(Query{s("Payment"), {}}.where(s("writer"), writer)).size(), perProcess);
    }
}

QTEST_GUILESS_MAIN(StoreProcessesTest)
#include "tst_store_processes.moc"
