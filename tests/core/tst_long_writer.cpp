#include "core/services/firebase_connect.h"
#include "support/admin_tool.h"
#include "support/helper_process.h"
#include "support/temp_backend.h"

#include <QElapsedTimer>
#include <QTest>

using namespace vantora;
using namespace vantora::test;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// Longer than any single wait a store connection made before it waited for good.
constexpr int kHoldMs = 12000;

} // namespace

// One program writes for a long time; the others start, read and write meanwhile.
// Nobody fails with "database is locked".
class LongWriterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void othersGoOnWhileOneWritesLong();
};

void LongWriterTest::othersGoOnWhileOneWritesLong()
{
    TempBackend backend;
    backend.set(s("admin/a1"), {{s("email"), s("head@school.test")}});
    backend.set(s("Student/s1"), {{s("name"), s("Sam")}});
    backend.app().waitForIdle();
    BackendApp::shutdownDefault();

    const auto writer = HelperProcess::helper({s("hold"), backend.settings().databasePath(), QString::number(kHoldMs)});
    QVERIFY(writer->waitForLine(s("holding")));
    QElapsedTimer held;
    held.start();

    // Another process's write waits for the lock instead of failing.
    const auto otherWriter = HelperProcess::helper({s("set"), backend.settings().databasePath(), s("Student/s2"),
                                                    s(R"({"name": "Tom"})")});
    // Start-up of the program and the tool's reads go on at once.
    BackendApp::initializeDefault(backend.settings());
    FirebaseConnect service;
    QVERIFY(!await(service.currentUser()));
    QCOMPARE(await(service.getAdminEmails()), QStringList{s("head@school.test")});
    QCOMPARE(backend.all(s("Student")).size(), 1);
    const AdminOutcome list = runAdmin(backend, {s("admin"), s("list")});
    QCOMPARE(list.exitCode, 0);
    QCOMPARE(list.out, s("head@school.test\n"));
    const AdminOutcome exported = runAdmin(backend, {s("export")});
    QCOMPARE(exported.exitCode, 0);
    QVERIFY(exported.out.contains(s("Student/s1")));
    QVERIFY2(held.elapsed() < kHoldMs && writer->isRunning(), "the reads waited for the writer");

    QVERIFY(otherWriter->finish(60000));
    QCOMPARE(otherWriter->errors(), QString());
    QCOMPARE(otherWriter->exitCode(), 0);
    QVERIFY(held.elapsed() >= kHoldMs - 1000); // it did wait for the long write
    QVERIFY(writer->finish());
    QCOMPARE(writer->exitCode(), 0);
    QCOMPARE(backend.all(s("Student")).size(), 2);
    for (const QString &errors : {list.err, exported.err})
        QVERIFY2(!errors.contains(s("locked")), qPrintable(errors));
}

QTEST_GUILESS_MAIN(LongWriterTest)
#include "tst_long_writer.moc"
