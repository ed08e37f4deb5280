/*
 * Runs the program against an empty temporary home and drives the page that sets up a school, from
 * the first start to the first sign-in. init() points the settings and data paths into that home,
 * startFirstTime() brings up the page, and fillAndCreate() submits it without waiting, so each
 * test waits for the outcome it expects. The tests then look at the disk as well as the window:
 * settings and store after a success, neither after a refused entry. When the store cannot be
 * made, the page must still work for a second try.
 */
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "core/backend/deployment_settings.h"
#include "harness/teacher_screens.h"
#include "harness/ui_harness.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

namespace {

const QString kEmail = u"head@new-school.test"_s;
const QString kPassword = u"Seven-Oaks-42"_s;

// The permission bits of a file, or -1 when it cannot be examined, so a missing file never equals
// an expected mode. The mask drops the file type, which st_mode also holds.
int fileMode(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

} // namespace

// The first start without deployment settings: the page that creates the school and its
// first administrator, who can then sign in; what it refuses leaves nothing behind.
class NewSchoolTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void createsTheSchoolAndItsFirstAdministrator();
    void refusesWhatCannotBeUsed_data();
    void refusesWhatCannotBeUsed();
    void storeThatCannotBeMadeLeavesNoSettings();

private:
    // Neither this file nor its folders exist at the start, so the program has to create
    // config/vantora itself, and a refusal can be checked by their absence.
    QString settingsFile() const { return m_home->filePath(u"config/vantora/deployment.json"_s); }
    QString dataHome() const { return m_home->filePath(u"data"_s); }
    // The program adds its own "vantora" folder to XDG_DATA_HOME.
    QString dataFolder() const { return dataHome() + u"/vantora"_s; }
    // Starts the program as a first start does; true once the new-school page shows.
    bool startFirstTime();
    void fillAndCreate(const QString &email, const QString &password, const QString &again);

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<UiHarness> m_ui;
};

void NewSchoolTest::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    m_ui = std::make_unique<UiHarness>();
    // The school lands where a user's own would, under this test's folder.
    qputenv("VANTORA_SETTINGS", settingsFile().toUtf8());
    qputenv("XDG_DATA_HOME", dataHome().toUtf8());
}

void NewSchoolTest::cleanup()
{
    // The window goes first, so that the program no longer works on the store when the folder
    // under it is deleted.
    m_ui.reset();
    qunsetenv("XDG_DATA_HOME");
    m_home.reset();
}

bool NewSchoolTest::startFirstTime()
{
    // The spy is set up before start(), since the signal may come during that call. wait() sees
    // only later signals, so the count is looked at first.
    QSignalSpy started(&m_ui->app(), &MyApp::started);
    m_ui->app().start();
    return (started.count() > 0 || started.wait(15000)) && m_ui->topName() == u"newSchoolScreen"_s;
}

void NewSchoolTest::fillAndCreate(const QString &email, const QString &password, const QString &again)
{
    m_ui->fill(u"emailField"_s, email);
    m_ui->fill(u"passwordField"_s, password);
    m_ui->fill(u"passwordAgainField"_s, again);
    UiHarness::click(m_ui->find(u"createSchoolButton"_s));
}

void NewSchoolTest::createsTheSchoolAndItsFirstAdministrator()
{
    QVERIFY(startFirstTime());
    QCOMPARE(m_ui->top()->objectName(), u"newSchoolScreen"_s);
    QVERIFY(m_ui->find<CustomText>(u"newSchoolText"_s)->text().contains(settingsFile()));
    QVERIFY(m_ui->find<CustomTextFormField>(u"passwordField"_s)->obscureText());
    // Showing the page writes nothing; the settings appear only after a successful creation.
    QVERIFY(!QFile::exists(settingsFile()));
    m_ui->grabIfAsked(u"new-school"_s);

    fillAndCreate(kEmail, kPassword, kPassword);
    QVERIFY(UiHarness::waitFor([this] { return m_ui->topName() == u"loginScreen"_s; }, 20000));
    // A depth of 1 means the login took the place of the new-school page, so there is no way back
    // to it.
    QCOMPARE(m_ui->navigator()->depth(), 1);

    // The settings as init-settings writes them: the owner's only, a new initial password,
    // the store in the standard data folder.
    QVERIFY(QFile::exists(settingsFile()));
    QCOMPARE(fileMode(settingsFile()), 0600);
    const DeploymentSettings settings = DeploymentSettings::load(settingsFile());
    QCOMPARE(settings.backend, BackendKind::Embedded);
    // The value is new for each school, so only its length can be compared.
    QCOMPARE(settings.initialAccountPassword.size(), 20);
    QCOMPARE(settings.dataDirectory, dataFolder());
    QVERIFY(QFile::exists(settings.databasePath()));

    // The administration tool sees the same school.
    QProcess admin;
    // The tool runs as its own process while the window is still open, and finds the school
    // through the settings file alone.
    admin.start(QStringLiteral(VANTORA_ADMIN_BINARY), {u"--settings"_s, settingsFile(), u"admin"_s, u"list"_s});
    QVERIFY(admin.waitForFinished(60000));
    QCOMPARE(admin.exitCode(), 0);
    // The whole output is compared, so this also shows that there is exactly one administrator.
    QCOMPARE(QString::fromUtf8(admin.readAllStandardOutput()), kEmail + u'\n');

    // A wrong password is refused; the typed one signs in.
    m_ui->fill(u"emailField"_s, kEmail);
    m_ui->fill(u"passwordField"_s, u"not-the-password"_s);
    UiHarness::click(m_ui->find(u"loginButton"_s));
    QVERIFY(UiHarness::waitFor([this] { return !shownError(*m_ui).isEmpty(); }));
    UiHarness::click(m_ui->find(u"alertButton_Ok"_s));
    QVERIFY(UiHarness::waitFor([this] { return m_ui->topName() == u"loginScreen"_s; }));
    // The email typed before the refusal is still in its field; only the password is replaced.
    m_ui->fill(u"passwordField"_s, kPassword);
    UiHarness::click(m_ui->find(u"loginButton"_s));
    QVERIFY(UiHarness::waitFor([this] { return m_ui->topName() == u"customScreen1"_s; }, 20000));
}

void NewSchoolTest::refusesWhatCannotBeUsed_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("reason");
    // Each row breaks a single rule, so the expected reason is the only one that fits. Here the
    // second password differs in its last digit.
    QTest::newRow("passwords differ") << kEmail << kPassword << u"Seven-Oaks-43"_s << u"passwords differ"_s;
    // Five characters, typed alike both times, so that the length is refused and not a difference.
    QTest::newRow("password too short") << kEmail << u"Oak-4"_s << u"Oak-4"_s << u"at least 8 characters"_s;
    // An address with an at sign whose domain has no dot.
    QTest::newRow("no domain") << u"head@school"_s << kPassword << kPassword << u"badly formatted"_s;
    QTest::newRow("blank inside") << u"head teacher@school.test"_s << kPassword << kPassword << u"badly formatted"_s;
    QTest::newRow("no at sign") << u"head.school.test"_s << kPassword << kPassword << u"badly formatted"_s;
}

void NewSchoolTest::refusesWhatCannotBeUsed()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, again);
    QFETCH(QString, reason);
    QVERIFY(startFirstTime());
    fillAndCreate(email, password, again);
    QVERIFY(UiHarness::waitFor([this] { return !shownError(*m_ui).isEmpty(); }));
    QVERIFY2(shownError(*m_ui).contains(reason), qPrintable(shownError(*m_ui)));
    UiHarness::click(m_ui->find(u"alertButton_Ok"_s));
    QVERIFY(UiHarness::waitFor([this] { return m_ui->topName() == u"newSchoolScreen"_s; }));
    QCOMPARE(m_ui->navigator()->depth(), 1);
    // What was typed stays, and nothing was written.
    QCOMPARE(m_ui->find<CustomTextFormField>(u"emailField"_s)->text(), email);
    QVERIFY(!QFile::exists(settingsFile()));
    QVERIFY(!QFileInfo::exists(dataFolder()));
    // Not even the folder for the settings was made: the entries are checked before anything
    // touches the disk.
    QVERIFY(!QFileInfo::exists(QFileInfo(settingsFile()).absolutePath()));
}

void NewSchoolTest::storeThatCannotBeMadeLeavesNoSettings()
{
    // The data folder would lie inside a file: the store cannot be made.
    QFile blocker(dataHome());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(startFirstTime());
    fillAndCreate(kEmail, kPassword, kPassword);
    QVERIFY(UiHarness::waitFor([this] { return !shownError(*m_ui).isEmpty(); }, 20000));
    // The message names the folder that could not be made.
    QVERIFY2(shownError(*m_ui).contains(dataFolder()), qPrintable(shownError(*m_ui)));
    QVERIFY(!QFile::exists(settingsFile()));
    UiHarness::click(m_ui->find(u"alertButton_Ok"_s));
    QVERIFY(UiHarness::waitFor([this] { return m_ui->topName() == u"newSchoolScreen"_s; }));

    // Once the folder can be made, the same page creates the school.
    QVERIFY(QFile::remove(dataHome()));
    // The fields still hold what was typed, so the button alone is enough for the second try.
    UiHarness::click(m_ui->find(u"createSchoolButton"_s));
    QVERIFY(UiHarness::waitFor([this] { return m_ui->topName() == u"loginScreen"_s; }, 20000));
    QCOMPARE(fileMode(settingsFile()), 0600);
    QVERIFY(QFile::exists(dataFolder() + u"/vantora.sqlite3"_s));
}

QTEST_MAIN(NewSchoolTest)
#include "tst_new_school.moc"
