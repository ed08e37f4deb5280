/*
 * Runs the real application window against a test backend and follows it from the login screen to
 * the shell and back. A test first prepares the accounts, then starts the app with start() or
 * startSignedIn(), and after that finds widgets by object name and works them as a user would. The
 * screens change through the navigator, whose depth tells whether a screen was replaced or put on
 * top. Sign-in and loading finish in the event loop, so results that take time are waited for.
 */
#include "components/side_bar_shell.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "screens/custom_screen1.h"
#include "screens/message_screen.h"
#include "screens/student_information_screen.h"
#include "route_arguments.h"
#include "route_names.h"
#include "toolkit/alert_dialog.h"
#include "toolkit/side_bar.h"
#include "toolkit/side_bar_cell.h"
#include "toolkit/side_bar_controller.h"
#include "toolkit/side_bar_toggle.h"
#include "harness/ui_harness.h"

#include <QAccessible>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace vantora;
using namespace vantora::test;

class ShellTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_ui = std::make_unique<UiHarness>(); }
    void cleanup() { m_ui.reset(); }

    void startsOnLoginWithoutSignIn();
    void rememberedAdministratorGoesStraightToShell();
    void rememberedNonAdministratorIsSignedOut();
    void unreadableStoreIsReportedInTheWindow();
    void windowKeepsItsMinimumSize();
    void loginFailures_data();
    void loginFailures();
    void loginReplacesHistoryAndLogOutToo();
    void sideBarSelectionSetsTitle_data();
    void sideBarSelectionSetsTitle();
    void doubleClickOnToggleChangesWidthOnce();
    void sideBarEntriesFollowAccessibleActions_data();
    void sideBarEntriesFollowAccessibleActions();
    void unknownRouteSaysSo();

private:
    void login(const QString &email, const QString &password);
    // Made anew before each test and dropped after it, so accounts, sign-in and open screens do
    // not pass from one test to the next.
    std::unique_ptr<UiHarness> m_ui;
};

// The side-bar entries as switch access, voice control or automation use them: through
// the accessibility interface of the real cells, not through clicks.
void ShellTest::sideBarEntriesFollowAccessibleActions_data()
{
    QTest::addColumn<bool>("studentShell");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("view");
    // Both actions on both shells give four rows. The entry number is a position in that shell's
    // own side bar: 1 in the administrator's, 2 in the student's.
    for (const QString &action : {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction()}) {
        QTest::newRow(qPrintable(QStringLiteral("Manage Students by ") + action))
            << false << action << 1 << QStringLiteral("manageStudentView");
        QTest::newRow(qPrintable(QStringLiteral("Grades by ") + action))
            << true << action << 2 << QStringLiteral("gradesView");
    }
}

void ShellTest::sideBarEntriesFollowAccessibleActions()
{
    QFETCH(bool, studentShell);
    QFETCH(QString, action);
    QFETCH(int, entry);
    QFETCH(QString, view);
    m_ui->seedAdministrator();
    QVERIFY(m_ui->startSignedIn());
    if (studentShell) {
        StudentModel student;
        student.id = QStringLiteral("s1");
        student.name = QStringLiteral("Sam");
        student.group = QStringLiteral("g1");
        // The student goes along as the route's argument and is not stored in the backend by this
        // test. The screen opens on top of the administrator's shell, so the wait is for the top
        // screen to change.
        m_ui->navigator()->pushNamed(routes::studentInformationScreen(), QVariant::fromValue(student));
        QTRY_VERIFY(qobject_cast<StudentInformationScreen *>(m_ui->top()));
    }
    // Searched below the top screen, because the administrator's shell may still exist under the
    // student's.
    auto *shell = m_ui->top()->findChild<SideBarShell *>();
    QVERIFY(shell);
    SideBarCell *cell = shell->sideBar()->cells().at(entry);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(cell);
    QVERIFY(accessible && accessible->actionInterface());
    if (action == QAccessibleActionInterface::toggleAction())
        QVERIFY(accessible->actionInterface()->actionNames().contains(action));

    accessible->actionInterface()->doAction(action);
    // The view, the controller and the checked cells must all agree after the action, just as
    // after a click.
    QTRY_COMPARE(shell->currentView()->objectName(), view);
    QCOMPARE(shell->controller()->selectedIndex(), entry);
    // Exactly the chosen cell is checked; the one that was selected before has to give its mark
    // up.
    for (SideBarCell *other : shell->sideBar()->cells())
        QCOMPARE(other->isChecked(), other == cell);
    if (!studentShell)
        QCOMPARE(m_ui->find<CustomText>(QStringLiteral("shellTitle"))->text(), QStringLiteral("Manage Students"));
}

// Needs the login screen to be on show. It returns right after the click, before the sign-in has
// finished, so callers have to wait for the outcome themselves.
void ShellTest::login(const QString &email, const QString &password)
{
    UiHarness::type(m_ui->find<CustomTextFormField>(QStringLiteral("emailField")), email);
    UiHarness::type(m_ui->find<CustomTextFormField>(QStringLiteral("passwordField")), password);
    UiHarness::click(m_ui->find(QStringLiteral("loginButton")));
}

void ShellTest::startsOnLoginWithoutSignIn()
{
    m_ui->seedAdministrator();
    QVERIFY(m_ui->start());
    QCOMPARE(m_ui->top()->objectName(), QStringLiteral("loginScreen"));
    QCOMPARE(m_ui->navigator()->depth(), 1);
}

void ShellTest::rememberedAdministratorGoesStraightToShell()
{
    m_ui->seedAdministrator();
    // The sign-in happens before the app starts, so the app finds a remembered user and has to
    // skip the login screen.
    m_ui->signInDirectly();
    QVERIFY(m_ui->start());
    QCOMPARE(m_ui->top()->objectName(), QStringLiteral("customScreen1"));
    QVERIFY(m_ui->backend().currentUser().has_value());
}

void ShellTest::rememberedNonAdministratorIsSignedOut()
{
    // The account and its password are valid, but no administrator is seeded. Being signed in is
    // therefore not enough: the start has to end on the login screen with the user signed out.
    m_ui->backend().createAccount(QStringLiteral("former@school.test"), kAdminPassword);
    m_ui->signInDirectly(QStringLiteral("former@school.test"), kAdminPassword);
    QVERIFY(m_ui->start());
    QCOMPARE(m_ui->top()->objectName(), QStringLiteral("loginScreen"));
    QVERIFY(!m_ui->backend().currentUser().has_value());
}

void ShellTest::unreadableStoreIsReportedInTheWindow()
{
    DeploymentSettings settings = m_ui->backend().settings();
    settings.dataDirectory = m_ui->backend().path() + QStringLiteral("/not-a-folder");
    // A plain file takes the place of the data folder, so the store can't be opened or created
    // there. It must be closed again, as just its presence matters.
    QFile blocker(settings.dataDirectory);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Connected before the start so that the signal is not missed. The app is started directly and
    // not through the harness, because it needs the changed settings.
    QSignalSpy started(&m_ui->app(), &MyApp::started);
    m_ui->app().start(settings);
    QVERIFY(started.wait(15000));
    auto *message = m_ui->find<MessageScreen>(QStringLiteral("messageScreen"));
    QVERIFY(message);
    QVERIFY2(message->messageText().contains(QStringLiteral("not-a-folder")), qPrintable(message->messageText()));
}

void ShellTest::windowKeepsItsMinimumSize()
{
    QVERIFY(m_ui->start());
    m_ui->window()->resize(800, 500);
    // 800 x 500 is below the minimum, so the window has to stay at 1280 x 720 or more.
    QVERIFY(m_ui->window()->width() >= 1280);
    QVERIFY(m_ui->window()->height() >= 720);
    QCOMPARE(m_ui->window()->minimumSize(), QSize(1280, 720));
}

void ShellTest::loginFailures_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    const QString wrongAddress = QStringLiteral("Wrong email address, try again");
    QTest::newRow("unknown address") << QStringLiteral("nobody@school.test") << kAdminPassword << wrongAddress;
    // The address must match the stored one exactly: a capital letter or a blank in front already
    // makes it unknown.
    QTest::newRow("other letter case") << QStringLiteral("Head@school.test") << kAdminPassword << wrongAddress;
    QTest::newRow("leading blank") << QStringLiteral(" head@school.test") << kAdminPassword << wrongAddress;
    QTest::newRow("empty address") << QString() << QString() << wrongAddress;
    QTest::newRow("account but no admin entry") << QStringLiteral("teacher@school.test") << kAdminPassword << wrongAddress;
    QTest::newRow("wrong password") << kAdminEmail << QStringLiteral("nope")
                                    << QStringLiteral("The email address or the password is wrong.");
    // Blanks at the end pass the look-up of the address, unlike one in front, and are refused by
    // the sign-in itself, hence the different message.
    QTest::newRow("trailing blanks reach sign-in") << kAdminEmail + QStringLiteral("  ") << kAdminPassword
                                                   << QStringLiteral("The email address is badly formatted.");
}

void ShellTest::loginFailures()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, message);
    m_ui->seedAdministrator();
    // Has an account and the right password but no admin entry, so it gets the same message as an
    // unknown address.
    m_ui->backend().createAccount(QStringLiteral("teacher@school.test"), kAdminPassword);
    // An admin entry without an address. If a missing address were read as an empty one, the
    // "empty address" row would match it.
    m_ui->backend().set(QStringLiteral("admin/noEmail"), {{QStringLiteral("name"), QStringLiteral("no address")}});
    QVERIFY(m_ui->start());
    login(email, password);
    QVERIFY(UiHarness::waitFor([this] { return m_ui->find(QStringLiteral("alertTitle")) != nullptr; }));
    QCOMPARE(m_ui->find<QLabel>(QStringLiteral("alertTitle"))->text(), QStringLiteral("Error"));
    QCOMPARE(m_ui->find<QLabel>(QStringLiteral("alertText"))->text(), message);
    QCOMPARE(m_ui->navigator()->depth(), 3); // login, progress dialog, error dialog
    QVERIFY(!m_ui->backend().currentUser().has_value());

    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Ok")));
    // One click on Ok closes the progress dialog as well as the error, taking the depth from 3 to
    // 1. The address stays in the field exactly as typed, so it can be corrected.
    QTRY_COMPARE(m_ui->navigator()->depth(), 1);
    QCOMPARE(m_ui->top()->objectName(), QStringLiteral("loginScreen"));
    QCOMPARE(m_ui->find<CustomTextFormField>(QStringLiteral("emailField"))->text(), email);
}

void ShellTest::loginReplacesHistoryAndLogOutToo()
{
    m_ui->seedAdministrator();
    QVERIFY(m_ui->start());
    login(kAdminEmail, kAdminPassword);
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("customScreen1"));
    // The shell takes the place of the login screen and is not put on top of it. Otherwise going
    // back would show the login form to somebody who is signed in.
    QCOMPARE(m_ui->navigator()->depth(), 1);
    QVERIFY(!m_ui->navigator()->canPop());
    QCOMPARE(m_ui->backend().currentUser()->email, kAdminEmail);

    UiHarness::click(m_ui->find(QStringLiteral("logOutButton")));
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("loginScreen"));
    // The same holds the other way: after logging out there is no shell left underneath to go back
    // to.
    QCOMPARE(m_ui->navigator()->depth(), 1);
    QVERIFY(!m_ui->backend().currentUser().has_value());
}

void ShellTest::sideBarSelectionSetsTitle_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("title");
    QTest::newRow("dashboard") << 0 << QStringLiteral("Dashboard") << QStringLiteral("Dashboard");
    QTest::newRow("students") << 1 << QStringLiteral("Manage Students") << QStringLiteral("Manage Students");
    // The label in the side bar and the title above the view are separate texts. They differ for
    // teachers, in one capital letter, and for events and payments.
    QTest::newRow("teachers") << 2 << QStringLiteral("Manage teachers") << QStringLiteral("Manage Teachers");
    QTest::newRow("events") << 3 << QStringLiteral("Events & Messages") << QStringLiteral("Events");
    QTest::newRow("payments") << 4 << QStringLiteral("Manage Payments") << QStringLiteral("Payments");
    QTest::newRow("pre-registration") << 5 << QStringLiteral("Pre-Registration") << QStringLiteral("Pre-Registration");
    QTest::newRow("archive") << 6 << QStringLiteral("Archive") << QStringLiteral("Archive");
}

void ShellTest::sideBarSelectionSetsTitle()
{
    QFETCH(int, index);
    QFETCH(QString, label);
    QFETCH(QString, title);
    m_ui->seedAdministrator();
    QVERIFY(m_ui->startSignedIn());
    auto *shell = qobject_cast<CustomScreen1 *>(m_ui->top());
    QCOMPARE(shell->selectedIndex(), 0);
    QCOMPARE(m_ui->find<CustomText>(QStringLiteral("shellTitle"))->text(), QStringLiteral("Dashboard"));
    QVERIFY(m_ui->find(QStringLiteral("dashboardView")));

    SideBarCell *cell = shell->shell()->sideBar()->cells().at(index);
    QCOMPARE(QAccessible::queryAccessibleInterface(cell)->text(QAccessible::Name), label);
    UiHarness::click(cell);
    QTRY_COMPARE(shell->selectedIndex(), index);
    QCOMPARE(shell->shell()->controller()->selectedIndex(), index);
    QCOMPARE(m_ui->find<CustomText>(QStringLiteral("shellTitle"))->text(), title);
    // The dashboard has to be gone once another entry is chosen. In row 0 the click falls on the
    // entry already selected, and the view must still be there.
    QCOMPARE(m_ui->find(QStringLiteral("dashboardView")) != nullptr, index == 0);
}

void ShellTest::doubleClickOnToggleChangesWidthOnce()
{
    m_ui->seedAdministrator();
    QVERIFY(m_ui->startSignedIn());
    SideBar *bar = qobject_cast<CustomScreen1 *>(m_ui->top())->shell()->sideBar();
    QCOMPARE(bar->width(), 70);
    QVERIFY(!bar->controller()->isExtended());
    UiHarness::click(bar->toggleButton());
    UiHarness::click(bar->toggleButton()); // inside the 300 ms animation: ignored
    // The second click would have folded the bar again if it had counted.
    QVERIFY(bar->controller()->isExtended());
    QTRY_COMPARE(bar->width(), 200);
    // The width can reach 200 before the animation has ended, and a click during the animation is
    // ignored. Without this wait the next click could be lost.
    QTRY_VERIFY(!bar->isAnimating());
    UiHarness::click(bar->toggleButton());
    QTRY_COMPARE(bar->width(), 70);
    QVERIFY(!bar->controller()->isExtended());
}

void ShellTest::unknownRouteSaysSo()
{
    m_ui->seedAdministrator();
    QVERIFY(m_ui->startSignedIn());
    // An unknown name is reported twice: false goes to the caller, and a message with the name
    // appears in the window.
    QVERIFY(!m_ui->navigator()->pushNamed(QStringLiteral("/add-student")));
    QVERIFY(m_ui->textShown(QStringLiteral("No screen is named “/add-student”.")));
}

QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
