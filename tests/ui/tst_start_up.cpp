/*
 * Drives the application's start-up through a UI harness and checks what reaches the screen,
 * standard error and the disk. One test feeds it an unusable settings file. Two others run a
 * helper process that holds the same database, so there the store is seeded first and start-up
 * begins only after the helper has printed "holding". The last looks for the backup file that
 * follows a normal start.
 */
#include "const/custom_text.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "harness/ui_harness.h"
#include "screens/message_screen.h"
#include "support/busy_limit.h"
#include "support/helper_process.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

#include <unistd.h>

using namespace vantora;
using namespace vantora::test;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// Collects what this process writes to standard error while it lives.
class StderrCapture
{
public:
    // The file has to be open before its handle is used. Flushing first sends text already
    // buffered to the old destination, so it does not end up in the capture.
    StderrCapture()
    {
        m_file.open();
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }

    // Ends the capture before reading. The redirected descriptor shares its offset with m_file, so
    // seeking while still redirected would also move the place where the next message is written.
    QString text()
    {
        restore();
        m_file.seek(0);
        return QString::fromLocal8Bit(m_file.readAll());
    }

private:
    // Flushes while the file is still the target, so pending text lands in the capture. The -1
    // makes a second call do nothing, as when the destructor runs after text().
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace

// Start-up: whatever stops it is said in full, and another program's write only delays it.
class StartUpTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_ui = std::make_unique<UiHarness>(); }
    void cleanup() { m_ui.reset(); }

    void wholeReasonIsShownAndPrinted();
    void startsWhileAnotherProgramWrites();
    void waitsForAnotherProgramBeforeUpgradingTheStore();
    void makesTodaysBackup();

private:
    QString database() const { return m_ui->backend().settings().databasePath(); }
    MessageScreen *messageScreen() const { return m_ui->find<MessageScreen>(s("messageScreen")); }
    std::unique_ptr<UiHarness> m_ui;
};

void StartUpTest::wholeReasonIsShownAndPrinted()
{
    const QString folder = m_ui->backend().path()
            + s("/a/settings/folder/with/a/long/name/that/goes/on/and/on/for/the/whole/width/of/the/window");
    const QString unusable = folder + s("/deployment.json");
    QVERIFY(QDir().mkpath(folder));
    QFile file(unusable);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Valid JSON, but an array rather than an object, so the refusal concerns its shape and not
    // its syntax.
    file.write("[]");
    file.close();
    qputenv("VANTORA_SETTINGS", unusable.toUtf8());
    StderrCapture errors;
    QSignalSpy started(&m_ui->app(), &MyApp::started);
    m_ui->app().start();
    // wait() sees only signals emitted after it is called, so the count is checked first in case
    // start() has already emitted.
    QVERIFY(started.count() > 0 || started.wait(15000));
    auto *text = m_ui->find<CustomText>(s("messageText"));
    QVERIFY(text);
    const QString reason = s("The deployment settings file ") + unusable + s(" must hold a JSON object.");
    QCOMPARE(text->text(), reason);
    QCOMPARE(text->shownText(), reason); // nothing cut off
    QVERIFY(text->height() >= text->heightForWidth(text->width()));
    const QString printed = errors.text();
    QVERIFY2(printed.contains(s("Vantora cannot start: ") + reason), qPrintable(printed));
    if (qEnvironmentVariableIsSet("VANTORA_GRAB"))
        m_ui->grab(s("start-up-failure.png"));
}

void StartUpTest::startsWhileAnotherProgramWrites()
{
    m_ui->seedAdministrator();
    const auto writer = HelperProcess::helper({s("hold"), database(), s("10000")});
    QVERIFY(writer->waitForLine(s("holding")));
    QVERIFY(m_ui->start());
    QCOMPARE(m_ui->top()->objectName(), s("loginScreen"));
    // The helper still holding at this point shows that start-up finished alongside it, not after
    // it.
    QVERIFY2(writer->isRunning(), "start-up waited for the writer");
    writer->kill();
}

void StartUpTest::waitsForAnotherProgramBeforeUpgradingTheStore()
{
    m_ui->seedAdministrator();
    {
        // A store of the previous version must be brought up to date, which needs the lock.
        SqliteConnection raw(database());
        raw.exec("UPDATE meta SET value = 1 WHERE key = 'schema_version'");
    }
    const auto writer = HelperProcess::helper({s("hold"), database(), s("5000")});
    QVERIFY(writer->waitForLine(s("holding")));
    const BusyLimit limit(1500); // gives up within the hold, so start-up must try again
    StderrCapture errors;
    QSignalSpy started(&m_ui->app(), &MyApp::started);
    m_ui->app().start(m_ui->backend().settings());
    // The screen may not exist at the first polls, so the pointer is tested before its text.
    QVERIFY(UiHarness::waitFor([this] {
        return messageScreen() && messageScreen()->messageText().contains(s("Waiting for another program"));
    }));
    QVERIFY(started.isEmpty());
    if (qEnvironmentVariableIsSet("VANTORA_GRAB"))
        m_ui->grab(s("start-up-waiting.png"));
    QVERIFY(started.wait(20000));
    QCOMPARE(m_ui->top()->objectName(), s("loginScreen"));
    // Nothing here kills the helper, so its having ended shows that start-up completed only once
    // the hold was over.
    QVERIFY(!writer->isRunning());
    QVERIFY(errors.text().contains(s("Waiting for another program")));
}

void StartUpTest::makesTodaysBackup()
{
    m_ui->seedAdministrator();
    QVERIFY(m_ui->start());
    const QString backup = m_ui->backend().settings().dataDirectory
            + s("/backups/vantora-%1.sqlite3").arg(QDate::currentDate().toString(Qt::ISODate));
    // Polled, because the backup may appear after start() has returned.
    QVERIFY(UiHarness::waitFor([&backup] { return QFile::exists(backup); }));
}

QTEST_MAIN(StartUpTest)
#include "tst_start_up.moc"
