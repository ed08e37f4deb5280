/*
 * Exercises shared interface pieces with real futures, key presses and mouse clicks, then checks
 * what handlers, signals and accessibility interfaces report. Qt Test runs init and cleanup around
 * each data row, so no row inherits dialogs from the one before. The asynchronous tests funnel
 * results through whenFinished into locals that outlive the wait, and poll or spin the event loop
 * before comparing. The dialog tests read the Navigator's depth and top entry, while the button
 * tests build their widgets from one shared list of makers.
 */
#include "const/icon_button.h"
#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/load_state_view.h"
#include "core/backend/backend_error.h"
#include "toolkit/alert_dialog.h"
#include "toolkit/circular_progress_indicator.h"
#include "toolkit/list_row_presser.h"
#include "toolkit/navigator.h"
#include "toolkit/progress_dialog.h"
#include "toolkit/side_bar_toggle.h"
#include "toolkit/when_finished.h"
#include "views/dashboard_tile.h"
#include "views/students_list_card.h"
#include "harness/navigator_host.h"

#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QPromise>
#include <QSignalSpy>
#include <QStringListModel>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace vantora;
using namespace Qt::StringLiterals;

namespace {

using ButtonMaker = std::function<QAbstractButton *()>;

// What a screen's handlers saw.
struct Outcome
{
    // Values are stored as text, so one list serves any result type that QVariant can turn into a
    // string.
    QStringList values;
    QStringList failures;
    // Starts true and can only be lowered, so it says nothing until at least one value has
    // arrived.
    bool onUiThread = true;
};

// Routes both endings of a future into one Outcome. The handlers hold the outcome by reference, so
// it must stay alive for as long as either of them can still run.
template<class T>
void watch(QFuture<T> future, QObject *screen, Outcome &outcome)
{
    whenFinished(
        future, screen,
        [&outcome](const T &value) {
            // The &= makes a wrong thread stick: a later delivery on the right thread cannot turn
            // the flag back to true.
            outcome.onUiThread &= QThread::currentThread() == qApp->thread();
            outcome.values.append(QVariant::fromValue(value).toString());
        },
        [&outcome](const QString &message) { outcome.failures.append(message); });
}

} // namespace

// The macro has to stand at global scope, outside the unnamed namespace. The type it registers
// travels through the "make" column of the data tables.
Q_DECLARE_METATYPE(ButtonMaker)

// The pieces every screen is built from: coming back after backend work, the states
// of a read, the progress dialog's handle, and buttons pressed from the keyboard.
class TestToolkitScreenPieces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void resultArrivesOnUiThread();
    void closedScreenHearsNothing();
    void failureBecomesItsText_data();
    void failureBecomesItsText();
    void voidFutureReportsSuccessAndFailure();
    void onlyLatestAnswerIsDelivered();

    void progressHandleClosesItsOwnDialog();
    void progressFailureShowsErrorAlert();
    void errorAboveProgressClosesBoth();

    void messageActionOnlyUnderOwnText();

    void paintedButtonsPressFromKeyboard_data();
    void paintedButtonsPressFromKeyboard();
    void paintedButtonsAreNamedButtons_data();
    void paintedButtonsAreNamedButtons();
    void listRowsPressLikeButtons_data();
    void listRowsPressLikeButtons();

private:
    static QList<QPair<QString, ButtonMaker>> buttonKinds();
    std::unique_ptr<test::NavigatorHost> m_window;
    // Borrowed from m_window, so it is valid only between init and cleanup.
    Navigator *m_navigator = nullptr;
};

// Each test begins with only the host's own entry on the navigator, which is why the depths below
// count from 1.
void TestToolkitScreenPieces::init()
{
    m_window = std::make_unique<test::NavigatorHost>();
    m_navigator = m_window->navigator();
    QVERIFY(m_window->show());
}

void TestToolkitScreenPieces::cleanup()
{
    m_window.reset();
    // The navigator came from the host just destroyed, so the pointer is cleared with it.
    m_navigator = nullptr;
}

// The work runs on a pool thread, and QTRY_COMPARE keeps the event loop turning until the answer
// has come back. The integer 42 passes through watch and is compared as the text "42".
void TestToolkitScreenPieces::resultArrivesOnUiThread()
{
    QObject screen;
    Outcome outcome;
    watch(QtConcurrent::run([] { return 42; }), &screen, outcome);
    QTRY_COMPARE(outcome.values, QStringList{u"42"_s});
    QVERIFY(outcome.onUiThread);
    QVERIFY(outcome.failures.isEmpty());
}

// Covers both endings at once: one promise yields a value and the other fails, each after the
// screen object is gone.
void TestToolkitScreenPieces::closedScreenHearsNothing()
{
    auto screen = std::make_unique<QObject>();
    Outcome outcome;
    QPromise<int> value;
    QPromise<int> failure;
    watch(value.future(), screen.get(), outcome);
    watch(failure.future(), screen.get(), outcome);
    // The order matters: both futures are still pending here, so the results that follow have no
    // living context object to be delivered to.
    screen.reset();
    value.start();
    value.addResult(7);
    value.finish();
    failure.start();
    failure.setException(BackendError(u"gone"_s));
    failure.finish();
    // Silence cannot be polled for, so the loop runs for a fixed time in which a stray delivery
    // would show up.
    QTest::qWait(50);
    QVERIFY(outcome.values.isEmpty());
    QVERIFY(outcome.failures.isEmpty());
}

// Each row pairs work that throws with the exact text the failure handler must receive. The work
// returns int only so that it fits the value handler of watch.
void TestToolkitScreenPieces::failureBecomesItsText_data()
{
    QTest::addColumn<std::function<int()>>("work");
    QTest::addColumn<QString>("text");
    QTest::newRow("backend error") << std::function<int()>([]() -> int {
        throw BackendError(u"The group g1 does not exist."_s);
    }) << u"The group g1 does not exist."_s;
    // std::runtime_error is not a QException, so QtConcurrent carries it across threads wrapped in
    // QUnhandledException. The row demands the original text, not that of the wrapper.
    QTest::newRow("any exception") << std::function<int()>([]() -> int {
        throw std::runtime_error("disk full");
    }) << u"disk full"_s;
}

void TestToolkitScreenPieces::failureBecomesItsText()
{
    QFETCH(std::function<int()>, work);
    QFETCH(QString, text);
    QObject screen;
    Outcome outcome;
    watch(QtConcurrent::run(work), &screen, outcome);
    QTRY_COMPARE(outcome.failures, QStringList{text});
    QVERIFY(outcome.values.isEmpty());
}

// A void future has no value to hand over, so the success handler takes no argument and merely
// counts.
void TestToolkitScreenPieces::voidFutureReportsSuccessAndFailure()
{
    QObject screen;
    int succeeded = 0;
    QStringList failures;
    whenFinished(QtConcurrent::run([] {}), &screen, [&succeeded] { ++succeeded; },
                 [&failures](const QString &message) { failures.append(message); });
    whenFinished(QtConcurrent::run([] { throw BackendError(u"refused"_s); }), &screen, [&succeeded] { ++succeeded; },
                 [&failures](const QString &message) { failures.append(message); });
    // The two runs may finish in either order. Waiting for the sum, 1 + 0 or 0 + 1 and then 2,
    // ensures both have reported before the separate counts are compared.
    QTRY_COMPARE(succeeded + failures.size(), 2);
    QCOMPARE(succeeded, 1);
    QCOMPARE(failures, QStringList{u"refused"_s});
}

// Plays two reads that finish in the reverse of the order they were started, and expects the older
// one to be dropped even though it ends in an error.
void TestToolkitScreenPieces::onlyLatestAnswerIsDelivered()
{
    QObject screen;
    LatestAnswer reads;
    QStringList shown;
    QPromise<QString> older;
    QPromise<QString> newer;
    const auto show = [&shown](const QString &value) { shown.append(value); };
    // Failures go into the same list as values, so a late error would appear as a second entry,
    // "failed: late".
    const auto fail = [&shown](const QString &message) { shown.append(u"failed: "_s + message); };
    // The order of the next() calls decides which read is the latest, not the order in which the
    // promises finish. Swapping these two statements would make the other read the current one.
    whenFinished(older.future(), &screen, reads.next(), show, fail);
    whenFinished(newer.future(), &screen, reads.next(), show, fail);
    newer.start();
    newer.addResult(u"newer"_s);
    newer.finish();
    QTRY_COMPARE(shown, QStringList{u"newer"_s});
    older.start();
    older.setException(BackendError(u"late"_s));
    older.finish();
    QTest::qWait(50);
    QCOMPARE(shown, QStringList{u"newer"_s});
}

// Closes a dialog that lies in the middle of the stack. With the host's entry, the progress dialog
// and the label the depth is 3; closing the handle leaves 2 with the label still on top.
void TestToolkitScreenPieces::progressHandleClosesItsOwnDialog()
{
    ProgressHandle progress = m_navigator->pushProgressDialog();
    QVERIFY(progress.isTop());
    auto *above = new QLabel(u"above"_s);
    m_navigator->pushDialog(above, true);
    QVERIFY(progress.isOpen());
    QVERIFY(!progress.isTop());
    // Copied while the dialog is open, so both handles refer to the same one and must agree once
    // it is closed.
    ProgressHandle copy = progress;
    progress.close();
    QCOMPARE(m_navigator->depth(), 2);
    QCOMPARE(m_navigator->top()->widget.data(), above);
    QVERIFY(!progress.isOpen());
    QVERIFY(!copy.isOpen());
    copy.close(); // closes nothing else
    QCOMPARE(m_navigator->depth(), 2);
}

// The alert takes the place of the progress dialog: the depth is 2 both before and after the
// failure, and falls to 1 when Ok is clicked.
void TestToolkitScreenPieces::progressFailureShowsErrorAlert()
{
    ProgressHandle progress = m_navigator->pushProgressDialog();
    progress.closeWithError(u"already in use"_s);
    QCOMPARE(m_navigator->depth(), 2);
    auto *alert = qobject_cast<AlertDialog *>(m_navigator->top()->widget);
    // qobject_cast gives null when the top widget is of another type; stopping here keeps the next
    // lines from dereferencing it.
    QVERIFY(alert);
    QCOMPARE(alert->findChild<QLabel *>(u"alertTitle"_s)->text(), u"Error"_s);
    QCOMPARE(alert->findChild<QLabel *>(u"alertText"_s)->text(), u"already in use"_s);
    QCOMPARE(alert->buttons().size(), 1);
    QCOMPARE(alert->buttons().first()->text(), u"Ok"_s);
    QVERIFY(!m_navigator->top()->dismissibleByScrim);
    QTest::mouseClick(alert->buttons().first(), Qt::LeftButton);
    QCOMPARE(m_navigator->depth(), 1);
}

// Unlike closeWithError, the progress dialog stays open beneath the alert, giving a depth of 3.
// One click on the alert's button then removes both and brings the depth back to 1.
void TestToolkitScreenPieces::errorAboveProgressClosesBoth()
{
    ProgressHandle progress = m_navigator->pushProgressDialog();
    progress.showErrorAbove(u"Wrong password"_s, palette::standardBlue());
    QCOMPARE(m_navigator->depth(), 3);
    QVERIFY(progress.isOpen());
    auto *alert = qobject_cast<AlertDialog *>(m_navigator->top()->widget);
    QVERIFY(alert);
    QCOMPARE(alert->buttons().first()->color(), palette::standardBlue());
    QTest::mouseClick(alert->buttons().first(), Qt::LeftButton);
    QCOMPARE(m_navigator->depth(), 1);
    QVERIFY(!progress.isOpen());
}

// Walks one view through loading, message, error and content. The action button shows with a plain
// message but must hide with an error, although both use the same label.
void TestToolkitScreenPieces::messageActionOnlyUnderOwnText()
{
    LoadStateView state;
    auto *add = new CustomButton(u"Add"_s);
    state.setMessageAction(add);
    state.setContent(new QLabel(u"content"_s));
    state.resize(400, 300);
    state.show();
    // isVisible() is false for a child of a hidden window, so the view has to be on screen before
    // the checks mean anything.
    QVERIFY(QTest::qWaitForWindowExposed(&state));
    QVERIFY(state.indicator()->isVisible());
    state.showMessage(u"No Groups"_s);
    QCOMPARE(state.message()->text(), u"No Groups"_s);
    QVERIFY(add->isVisible());
    // The text is prefixed, giving "Error: refused"; the call without text below leaves the bare
    // word with no colon.
    state.showError(u"refused"_s);
    QCOMPARE(state.message()->text(), u"Error: refused"_s);
    QVERIFY(!add->isVisible());
    state.showError();
    QCOMPARE(state.message()->text(), u"Error"_s);
    state.showContent();
    QVERIFY(state.content()->isVisible());
    QVERIFY(!state.message()->isVisible());
}

// Makers rather than widgets, so that each row gets a fresh button. The result has no parent and
// belongs to the caller, which wraps it in a unique_ptr. The order is significant:
// paintedButtonsAreNamedButtons_data matches its names to this list by index.
QList<QPair<QString, ButtonMaker>> TestToolkitScreenPieces::buttonKinds()
{
    return {
        {u"custom button"_s, [] { return new CustomButton(u"Save"_s); }},
        {u"dialog button"_s, [] { return new DialogButton(u"Ok"_s, palette::standardBlue()); }},
        {u"icon button"_s, [] { return new IconButton(u"arrow_back"_s, u"Back"_s, Qt::black); }},
        {u"side bar toggle"_s, [] { return new SideBarToggle; }},
        {u"student card"_s, [] { return new StudentsListCard(u"Amel"_s, u"Nadia"_s, u"0550"_s, true); }},
        {u"dashboard tile"_s, [] { return new DashboardTile(u"Add a Student"_s); }},
    };
}

// Five rows for each of the six kinds, 30 in all. Space, Return and keypad Enter must click once;
// Shift+Return and a letter must not click.
void TestToolkitScreenPieces::paintedButtonsPressFromKeyboard_data()
{
    QTest::addColumn<ButtonMaker>("make");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("clicks");
    for (const auto &[kind, make] : buttonKinds()) {
        const QString name = kind;
        QTest::newRow(qPrintable(name + u" space"_s)) << make << int(Qt::Key_Space) << 0 << 1;
        QTest::newRow(qPrintable(name + u" return"_s)) << make << int(Qt::Key_Return) << 0 << 1;
        // Keypad Enter arrives with KeypadModifier set, so a button cannot simply refuse every
        // modifier; it has to accept this one and still turn down Shift.
        QTest::newRow(qPrintable(name + u" keypad enter"_s))
            << make << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
        QTest::newRow(qPrintable(name + u" shift return"_s))
            << make << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 0;
        QTest::newRow(qPrintable(name + u" letter"_s)) << make << int(Qt::Key_A) << 0 << 0;
    }
}

void TestToolkitScreenPieces::paintedButtonsPressFromKeyboard()
{
    QFETCH(ButtonMaker, make);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, clicks);
    std::unique_ptr<QAbstractButton> button(make());
    button->resize(200, 60);
    button->show();
    QVERIFY(QTest::qWaitForWindowExposed(button.get()));
    QCOMPARE(button->focusPolicy(), Qt::StrongFocus);
    button->setFocus(Qt::TabFocusReason);
    // Attached after the button is shown and focused, so it counts only what the key press causes.
    QSignalSpy spy(button.get(), &QAbstractButton::clicked);
    QTest::keyClick(button.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Leaves time for a delayed or repeated click to arrive before the count is taken.
    QTest::qWait(20);
    QCOMPARE(spy.size(), clicks);
}

void TestToolkitScreenPieces::paintedButtonsAreNamedButtons_data()
{
    QTest::addColumn<ButtonMaker>("make");
    QTest::addColumn<QString>("name");
    // One name for each entry of buttonKinds(), in the same order. A kind added there needs its
    // name at the same position here, or the loop below reads past the end or pairs the wrong
    // ones.
    const QStringList names{u"Save"_s, u"Ok"_s, u"Back"_s, u"Extend menu"_s,
                            u"Student: Amel, Parent: Nadia, Parent number: 0550"_s, u"Add a Student"_s};
    const QList<QPair<QString, ButtonMaker>> kinds = buttonKinds();
    for (int i = 0; i < kinds.size(); ++i)
        QTest::newRow(kinds[i].first.toUtf8().constData()) << kinds[i].second << names[i];
}

// Checks what assistive technology sees: the role, the spoken name and a press action that can be
// invoked without mouse or keyboard.
void TestToolkitScreenPieces::paintedButtonsAreNamedButtons()
{
    QFETCH(ButtonMaker, make);
    QFETCH(QString, name);
    std::unique_ptr<QAbstractButton> button(make());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button.get());
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QVERIFY(accessible->actionInterface());
    QVERIFY(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

void TestToolkitScreenPieces::listRowsPressLikeButtons_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("presses");
    QTest::newRow("click") << u"click"_s << 1;
    QTest::newRow("return") << u"return"_s << 1;
    QTest::newRow("keypad enter") << u"enter"_s << 1;
    QTest::newRow("space") << u"space"_s << 1;
    QTest::newRow("down arrow") << u"down"_s << 0;
}

// Row 1 is current before any input, so clicks and keys are expected to report the same row. The
// down arrow only moves the current row and must not count as a press.
void TestToolkitScreenPieces::listRowsPressLikeButtons()
{
    QFETCH(QString, input);
    QFETCH(int, presses);
    QListWidget list;
    list.addItems({u"Amel"_s, u"Badr"_s, u"Chems"_s});
    auto *rows = new ListRowPresser(&list);
    list.resize(300, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setFocus();
    list.setCurrentRow(1);
    QSignalSpy spy(rows, &ListRowPresser::pressed);
    // The click goes to the viewport because item rectangles are in its coordinates; the keys go
    // to the list, which holds the focus.
    if (input == u"click")
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
    else if (input == u"return")
        QTest::keyClick(&list, Qt::Key_Return);
    else if (input == u"enter")
        QTest::keyClick(&list, Qt::Key_Enter, Qt::KeypadModifier);
    else if (input == u"space")
        QTest::keyClick(&list, Qt::Key_Space);
    else
        QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(spy.size(), presses);
    // The down arrow leaves the spy empty, and first() on an empty list is invalid, so the row is
    // read only when a press is expected.
    if (presses)
        QCOMPARE(spy.first().first().toModelIndex().row(), 1);
}

QTEST_MAIN(TestToolkitScreenPieces)
#include "tst_toolkit_screen_pieces.moc"
