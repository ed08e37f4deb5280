/*
 * Drives a three-entry side bar with mouse and keyboard input and checks that the bar, its cells
 * and its controller stay in step. The controller holds the selected index and the extended state;
 * input on cells or the toggle changes it, and the cells and the bar's width follow. Each row
 * starts from a new active window with entry 0 selected and the bar collapsed at 70 pixels.
 * Extending animates the width to 200, so tests that depend on the end of a move wait for it.
 */
#include "toolkit/side_bar.h"
#include "toolkit/side_bar_cell.h"
#include "toolkit/side_bar_controller.h"
#include "toolkit/side_bar_toggle.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QVariantAnimation>
#include <QWindow>
#include <QtTest>

#include <memory>

using namespace vantora;
using namespace Qt::StringLiterals;

class TestToolkitSideBar : public QObject
{
    Q_OBJECT

private:
    void clickInWindow(QWidget *widget, int times);

    // Declared as the owner: the controller and the bar are raw pointers built on this window.
    // cleanup resets only the window, so the two must not be used again until init has replaced
    // them.
    std::unique_ptr<QWidget> m_window;
    SideBarController *m_controller = nullptr;
    SideBar *m_bar = nullptr;

private Q_SLOTS:
    void init();
    void cleanup();

    void cellsDescribeTheirItems();
    void selectingACell_data();
    void selectingACell();
    void controllerSelectionShowsOnCells();
    void toggleIgnoresTapsWhileMoving_data();
    void toggleIgnoresTapsWhileMoving();
    void widthAnimatesBothWays();
    void toggleByKeyboard();
    void tabEntersOnTheChosenEntry_data();
    void tabEntersOnTheChosenEntry();
};

void TestToolkitSideBar::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(600, 500);
    m_controller = new SideBarController(m_window.get());
    // The ampersand in the third label is deliberate input: button text can treat it as a mnemonic
    // marker, and cellsDescribeTheirItems checks that the label comes through whole and without a
    // shortcut.
    m_bar = new SideBar(SideBarTheme::collapsedDefault(), SideBarTheme::extendedDefault(),
                        {{u"home"_s, u"Home"_s}, {u"groups"_s, u"Groups"_s}, {u"person"_s, u"Teachers & Staff"_s}},
                        m_controller, m_window.get());
    m_bar->setFixedHeight(500);
    m_window->show();
    // Keyboard focus exists only in an active window, so the focus and Tab tests depend on this
    // and on the wait that follows.
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestToolkitSideBar::cleanup()
{
    m_window.reset();
}

// Only a count of 2 sends a double click; any other value sends a single one.
void TestToolkitSideBar::clickInWindow(QWidget *widget, int times)
{
    // Through the window, so that two quick clicks become a real double click.
    QWindow *window = widget->window()->windowHandle();
    // The event is sent to the top-level window, so the widget's centre is translated into that
    // window's coordinates.
    const QPoint pos = widget->mapTo(widget->window(), widget->rect().center());
    if (times == 2)
        QTest::mouseDClick(window, Qt::LeftButton, {}, pos);
    else
        QTest::mouseClick(window, Qt::LeftButton, {}, pos);
}

void TestToolkitSideBar::cellsDescribeTheirItems()
{
    const QList<SideBarCell *> cells = m_bar->cells();
    QCOMPARE(cells.size(), 3);
    const QStringList labels{u"Home"_s, u"Groups"_s, u"Teachers & Staff"_s};
    for (int i = 0; i < cells.size(); ++i) {
        QCOMPARE(cells[i]->objectName(), u"sideBarItem_%1"_s.arg(i));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(cells[i]);
        QCOMPARE(accessible->text(QAccessible::Name), labels[i]);
        QCOMPARE(accessible->role(), QAccessible::RadioButton);
        // Entry 0 is selected from the start, which the expectations in selectingACell rely on.
        QCOMPARE(accessible->state().checked, i == 0);
        // Tab stops at the chosen entry only; the others are a click or an arrow key away.
        QCOMPARE(bool(cells[i]->focusPolicy() & Qt::TabFocus), i == 0);
        QVERIFY(cells[i]->shortcut().isEmpty());
    }
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1. If a cell covered
    // rows 0 to 49 and the next began at 58, the gap would be 58 - 49 - 1 = 8.
    QCOMPARE(cells[1]->y() - cells[0]->geometry().bottom() - 1, 8);
    QCOMPARE(m_bar->width(), 70);
    QCOMPARE(m_controller->isExtended(), false);
    QCOMPARE(m_bar->toggleButton()->objectName(), u"sideBarToggle"_s);
}

// The last column is the index selected afterwards. Since 0 is the starting selection, rows that
// expect 0 describe input that must change nothing.
void TestToolkitSideBar::selectingACell_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("expected");

    QTest::newRow("left click") << 2 << u"left"_s << 2;
    QTest::newRow("click on the selected cell") << 0 << u"left"_s << 0;
    QTest::newRow("right click") << 2 << u"right"_s << 0;
    QTest::newRow("long press") << 1 << u"long"_s << 0;
    QTest::newRow("Return") << 1 << u"return"_s << 1;
    QTest::newRow("Space") << 2 << u"space"_s << 2;
}

void TestToolkitSideBar::selectingACell()
{
    QFETCH(int, cell);
    QFETCH(QString, input);
    QFETCH(int, expected);

    SideBarCell *target = m_bar->cells().at(cell);
    QSignalSpy changed(m_controller, &SideBarController::selectedIndexChanged);
    if (input == u"left") {
        QTest::mouseClick(target, Qt::LeftButton);
    } else if (input == u"right") {
        QTest::mouseClick(target, Qt::RightButton);
    } else if (input == u"long") {
        // A held right button, then the context menu request it leads to.
        QTest::mousePress(target, Qt::RightButton);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, target->rect().center(),
                               target->mapToGlobal(target->rect().center()));
        QApplication::sendEvent(target, &menu);
        QTest::mouseRelease(target, Qt::RightButton);
    } else {
        // Key presses go to a cell that is not yet chosen, so focus alone must not be mistaken for
        // selection: the signal count below would still have to be one.
        target->setFocus();
        QTest::keyClick(target, input == u"return" ? Qt::Key_Return : Qt::Key_Space);
    }

    QCOMPARE(m_controller->selectedIndex(), expected);
    // The signal reports changes, not clicks. Clicking cell 0 while it is selected gives 0
    // signals, while Return on cell 1 gives exactly 1.
    QCOMPARE(changed.size(), expected == 0 ? 0 : 1);
    for (const SideBarCell *each : m_bar->cells())
        QCOMPARE(each->isChecked(), each->index() == expected);
}

// Selection set from code, with no click involved, must reach the cells as well.
void TestToolkitSideBar::controllerSelectionShowsOnCells()
{
    m_controller->selectIndex(1);
    QVERIFY(m_bar->cells().at(1)->isChecked());
    QVERIFY(!m_bar->cells().at(0)->isChecked());

    // An index of -1 means no selection, so even the cell checked a moment ago has to be cleared.
    m_controller->selectIndex(-1);
    for (const SideBarCell *each : m_bar->cells())
        QVERIFY(!each->isChecked());
}

void TestToolkitSideBar::toggleIgnoresTapsWhileMoving_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("asDoubleClick");

    QTest::newRow("double click") << 2 << true;
    QTest::newRow("two separate clicks") << 2 << false;
    QTest::newRow("three clicks") << 3 << false;
}

// The clicks follow one another without waiting for the animation, so the first starts the move
// and the others land during it.
void TestToolkitSideBar::toggleIgnoresTapsWhileMoving()
{
    QFETCH(int, clicks);
    QFETCH(bool, asDoubleClick);

    QSignalSpy changed(m_controller, &SideBarController::extendedChanged);
    if (asDoubleClick) {
        clickInWindow(m_bar->toggleButton(), 2);
    } else {
        for (int i = 0; i < clicks; ++i)
            clickInWindow(m_bar->toggleButton(), 1);
    }

    // The count tells ignored clicks from honoured ones. Three honoured clicks would also end
    // extended, but with 3 changes instead of 1; two would end collapsed.
    QCOMPARE(changed.size(), 1);
    QVERIFY(m_controller->isExtended());
    QVERIFY(m_bar->isAnimating());
    QTRY_COMPARE(m_bar->width(), 200);
}

// Follows one cell's label and width through a full round trip, using the animation's direction to
// tell the extending half from the collapsing half.
void TestToolkitSideBar::widthAnimatesBothWays()
{
    SideBarCell *cell = m_bar->cells().at(1);
    QCOMPARE(cell->labelOpacity(), 0.0);
    QVERIFY(!m_bar->toggleButton()->showsExtended());

    QTest::mouseClick(m_bar->toggleButton(), Qt::LeftButton);
    QVERIFY(m_bar->isAnimating());
    QCOMPARE(m_bar->widthAnimation()->direction(), QAbstractAnimation::Forward);
    QTRY_COMPARE(m_bar->width(), 200);
    // Reaching the final width and the animation having stopped are separate conditions. The
    // second click must come after the stop, because clicks during the move are ignored.
    QTRY_VERIFY(!m_bar->isAnimating());
    QCOMPARE(cell->labelOpacity(), 1.0);
    QCOMPARE(cell->width(), 200);
    QVERIFY(m_bar->toggleButton()->showsExtended());

    QTest::mouseClick(m_bar->toggleButton(), Qt::LeftButton);
    QVERIFY(!m_controller->isExtended());
    QCOMPARE(m_bar->widthAnimation()->direction(), QAbstractAnimation::Backward);
    QTRY_COMPARE(m_bar->width(), 70);
    QTRY_VERIFY(!m_bar->isAnimating());
    QCOMPARE(cell->labelOpacity(), 0.0);
    QVERIFY(!m_bar->toggleButton()->showsExtended());
}

// Return extends and Space collapses, with a wait between them so that the second key does not
// fall within the first move.
void TestToolkitSideBar::toggleByKeyboard()
{
    SideBarToggle *toggle = m_bar->toggleButton();
    toggle->setFocus();
    QTest::keyClick(toggle, Qt::Key_Return);
    QVERIFY(m_controller->isExtended());
    QTRY_VERIFY(!m_bar->isAnimating());
    QTest::keyClick(toggle, Qt::Key_Space);
    QVERIFY(!m_controller->isExtended());
    QTRY_COMPARE(m_bar->width(), 70);
}

// Each row names the entry clicked first, the entry chosen through the controller, and the
// direction from which focus enters.
void TestToolkitSideBar::tabEntersOnTheChosenEntry_data()
{
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("backwards");
    // -1: no entry clicked before the section is chosen elsewhere (a dashboard tile).
    QTest::newRow("chosen elsewhere, Tab") << -1 << 2 << false;
    QTest::newRow("chosen elsewhere, Shift+Tab") << -1 << 1 << true;
    // The click on entry 1 must not leave it as the Tab stop once the controller has chosen entry
    // 2.
    QTest::newRow("clicked, then chosen elsewhere") << 1 << 2 << false;
    QTest::newRow("the first entry chosen, Shift+Tab") << 2 << 0 << true;
}

// Enters the group of entries from either side and expects focus on the chosen one, wherever it
// sits among the three.
void TestToolkitSideBar::tabEntersOnTheChosenEntry()
{
    QFETCH(int, clicked);
    QFETCH(int, chosen);
    QFETCH(bool, backwards);
    // The button that folds the bar comes before the entries in Tab order; this one after.
    auto *after = new QPushButton(u"After"_s, m_window.get());
    after->move(300, 10);
    after->show();
    if (clicked >= 0)
        QTest::mouseClick(m_bar->cells().at(clicked), Qt::LeftButton);
    m_controller->selectIndex(chosen);
    if (backwards) {
        after->setFocus(Qt::OtherFocusReason);
        // Shift+Tab reaches widgets as Key_Backtab with Shift held, so both parts are sent.
        QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    } else {
        m_bar->toggleButton()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(m_bar->toggleButton(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), m_bar->cells().at(chosen));
    // One more Tab leaves the entries.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);
}

QTEST_MAIN(TestToolkitSideBar)
#include "tst_toolkit_side_bar.moc"
