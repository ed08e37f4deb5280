/*
 * Checks that the admin tool's output either arrives complete or ends in exit code 1 with the
 * system's reason on standard error. init stores two documents in a fresh backend, the number a
 * complete export must contain. Tests that need control over the tool's standard output, or must
 * read while it runs, start the binary through QProcess; the others use runAdmin.
 */
#include "support/admin_tool.h"
#include "support/temp_backend.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>

using namespace vantora;
using namespace vantora::test;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// Text that does not parse, or that has no "documents" array, counts as 0, so a cut-off export
// fails the comparison in the caller.
qsizetype documentCount(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object().value(s("documents")).toArray().size();
}

} // namespace

// What vantora-admin writes reaches its place, or the command fails saying why.
class AdminOutputTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_backend.reset(); }

    void failedWritesToStandardOutputFail_data();
    void failedWritesToStandardOutputFail();
    void exportToRegularFileReplacesItWhole();
    void exportToNamedPipeWritesIntoIt();
    void exportToUnwritablePlaceFails();
    void exportIntoAClosedPipeSaysBrokenPipe();

private:
    std::unique_ptr<TempBackend> m_backend;
};

void AdminOutputTest::init()
{
    m_backend = std::make_unique<TempBackend>();
    m_backend->set(s("admin/a1"), {{s("email"), s("head@school.test")}});
    m_backend->set(s("Student/s1"), {{s("name"), s("Sam")}});
}

void AdminOutputTest::failedWritesToStandardOutputFail_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("export") << QStringList{s("export")};
    QTest::newRow("admin list") << QStringList{s("admin"), s("list")};
}

void AdminOutputTest::failedWritesToStandardOutputFail()
{
    QFETCH(QStringList, args);
    m_backend->app().waitForIdle();
    QProcess process;
    // Linux lets /dev/full be opened but fails writes to it with "no space left", so the error
    // appears only once the tool writes.
    process.setStandardOutputFile(s("/dev/full"));
    process.start(s(VANTORA_ADMIN_BINARY), QStringList{s("--settings"), m_backend->settingsFile()} + args);
    QVERIFY(process.waitForFinished(60000));
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(errors.contains(s("Cannot write to standard output: No space left on device")), qPrintable(errors));
}

void AdminOutputTest::exportIntoAClosedPipeSaysBrokenPipe()
{
    // More than a pipe holds, so that the tool is still writing when the reader is gone.
    await(m_backend->app().run([](BackendApp &app) {
        WriteBatch batch;
        // The names alone come to 3000 * 100 = 300000 bytes, well above the 64 KiB a Linux pipe
        // holds by default.
        for (int i = 0; i < 3000; ++i)
            batch.set(s("Student/s%1").arg(i), {{s("name"), QString(100, u'x')}});
        app.store().commit(batch);
    }));
    m_backend->app().waitForIdle();
    QProcess process;
    // bash takes the two arguments after the script as $0 and $1, which spares quoting the paths.
    // head ends with 0, so without pipefail the tool's exit code would be lost. A tool killed by
    // the broken pipe signal would give 128 + 13 = 141, not the 1 expected below.
    process.start(s("bash"), {s("-c"), s("set -o pipefail; \"$0\" --settings \"$1\" export | head -c 10 >/dev/null"),
                              s(VANTORA_ADMIN_BINARY), m_backend->settingsFile()});
    QVERIFY(process.waitForFinished(60000));
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(errors.contains(s("Cannot write to standard output: Broken pipe")), qPrintable(errors));
}

void AdminOutputTest::exportToRegularFileReplacesItWhole()
{
    const QString target = m_backend->path() + s("/export.json");
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older export that is much longer than the new one will be, padding padding padding");
    old.close();
    const AdminOutcome outcome = runAdmin(*m_backend, {s("export"), target});
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY(old.open(QIODevice::ReadOnly));
    // Remains of the older text next to the new JSON would make it unparsable, and the count 0.
    QCOMPARE(documentCount(old.readAll()), 2);
    // The export holds the school's records, so neither the group nor others may read it, even
    // though an ordinary file was there before.
    QCOMPARE(int(old.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup)), 0);
}

void AdminOutputTest::exportToNamedPipeWritesIntoIt()
{
    const QString pipe = m_backend->path() + s("/pipe");
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    m_backend->app().waitForIdle();
    QProcess process;
    // The tool has to be started before the pipe is opened here: opening for reading blocks until
    // a writer comes, and nothing else would write.
    process.start(s(VANTORA_ADMIN_BINARY), {s("--settings"), m_backend->settingsFile(), s("export"), pipe});
    QFile reader(pipe);
    QVERIFY(reader.open(QIODevice::ReadOnly)); // waits for the tool to open its end
    // Reads until the tool closes its end. Waiting for the tool first could hang, as it may be
    // blocked on a full pipe.
    const QByteArray json = reader.readAll();
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(documentCount(json), 2);
    // Writing to a temporary file and renaming it over the target would also give a good export,
    // but would leave a regular file in place of the pipe.
    struct stat info {};
    QVERIFY(::stat(QFile::encodeName(pipe).constData(), &info) == 0);
    QVERIFY2(S_ISFIFO(info.st_mode), "the named pipe was replaced");
}

void AdminOutputTest::exportToUnwritablePlaceFails()
{
    // Three different failures: a device that opens but takes no data, a file in a folder that
    // does not exist, and a target that is itself a folder.
    const QStringList targets{s("/dev/full"), m_backend->path() + s("/missing-folder/export.json"), m_backend->path()};
    for (const QString &target : targets) {
        const AdminOutcome outcome = runAdmin(*m_backend, {s("export"), target});
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.err.contains(s("Cannot write ") + target), qPrintable(outcome.err));
        QVERIFY(!outcome.out.contains(s("Exported")));
    }
    // The system's reason, not "Unknown error".
    const AdminOutcome full = runAdmin(*m_backend, {s("export"), s("/dev/full")});
    QVERIFY2(full.err.contains(s("No space left on device")), qPrintable(full.err));
}

QTEST_GUILESS_MAIN(AdminOutputTest)
#include "tst_admin_output.moc"
