/*
 * Drives bottom sheets, alerts, the date picker and snack bars through a real navigator and checks
 * their geometry, their answers and what they tell assistive technology. Before each test row,
 * init builds a fresh window holding one page, and cleanup destroys it, so a depth of 1 at the end
 * of a test means the overlay has closed. Input goes in as synthetic clicks, keys and accessible
 * actions, and results come back through signal spies, callbacks and the route stack. The expected
 * positions assume a host of 800 by 600.
 */
#include "toolkit/alert_dialog.h"
#include "toolkit/bottom_sheet.h"
#include "toolkit/date_picker_dialog.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/scrim_overlay.h"
#include "toolkit/snack_bar.h"
#include "harness/navigator_host.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCalendarWidget>
#include <QToolButton>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QVariantAnimation>
#include <QtTest>

#include <memory>

using namespace vantora;
using namespace Qt::StringLiterals;

namespace {

// Reports a chosen size hint with no layout or children behind it, so the tests can ask for a
// height and set a fixed or maximum height separately.
class SizedContent : public QWidget
{
public:
    explicit SizedContent(QSize hint) : m_hint(hint) {}
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

ScrimOverlay *overlayOf(const Route *route)
{
    return test::NavigatorHost::overlayOf(route);
}

} // namespace

// What the navigator shows over a page: bottom sheets, alerts, the date picker and
// the snack bar.
class TestToolkitDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void bottomSheetHeight_data();
    void bottomSheetHeight();
    void alertDialogButtons_data();
    void alertDialogButtons();
    void datePicker_data();
    void datePicker();
    void datePickerMonthArrowsAreNamed_data();
    void datePickerMonthArrowsAreNamed();
    void datePickerDaysAnswerAssistiveTechnology_data();
    void datePickerDaysAnswerAssistiveTechnology();
    void snackBarReplacesOlderAndLeaves();

private:
    // Owns the window. The two pointers below are borrowed from it and are valid only between init
    // and cleanup.
    std::unique_ptr<test::NavigatorHost> m_window;
    QWidget *m_host = nullptr;
    Navigator *m_navigator = nullptr;
};

void TestToolkitDialogs::init()
{
    m_window = std::make_unique<test::NavigatorHost>();
    m_host = m_window->host();
    m_navigator = m_window->navigator();
    // If this fails, Qt Test does not run the test function, so no test works on a window that
    // never appeared.
    QVERIFY(m_window->show());
}

// Clears the borrowed pointers together with the window they came from, so none is left dangling
// between tests.
void TestToolkitDialogs::cleanup()
{
    m_window.reset();
    m_host = nullptr;
    m_navigator = nullptr;
}

void TestToolkitDialogs::bottomSheetHeight_data()
{
    // In the two columns after this one, 0 means that the limit is left unset on the content.
    QTest::addColumn<int>("hintHeight");
    QTest::addColumn<int>("fixedHeight");
    QTest::addColumn<int>("maximumHeight");
    QTest::addColumn<int>("expected");

    QTest::newRow("size hint") << 150 << 0 << 0 << 150;
    // Half of the 600 high window is 300, which caps the hint of 1000. In the next row a fixed
    // height of 400 is allowed past that cap.
    QTest::newRow("at most half the window") << 1000 << 0 << 0 << 300;
    QTest::newRow("fixed height of its own") << 1000 << 400 << 0 << 400;
    QTest::newRow("maximum of its own") << 1000 << 0 << 250 << 250;
}

void TestToolkitDialogs::bottomSheetHeight()
{
    QFETCH(int, hintHeight);
    QFETCH(int, fixedHeight);
    QFETCH(int, maximumHeight);
    QFETCH(int, expected);

    auto *content = new SizedContent(QSize(100, hintHeight));
    if (fixedHeight > 0)
        content->setFixedHeight(fixedHeight);
    if (maximumHeight > 0)
        content->setMaximumHeight(maximumHeight);
    m_navigator->pushBottomSheet(content);
    // The cast gives null for any other overlay class, so the check below also proves that the
    // navigator wrapped the content in a BottomSheet.
    auto *sheet = qobject_cast<BottomSheet *>(overlayOf(m_navigator->top()));
    QVERIFY(sheet);
    // The sheet rises into place, so the content's geometry is final only once the animation has
    // stopped.
    QTRY_COMPARE(sheet->riseAnimation()->state(), QAbstractAnimation::Stopped);
    // An expected height of 150 puts the top at 600 - 150 = 450. The width is the full 800
    // although the hint asks for 100, because a sheet spans the window.
    QCOMPARE(content->geometry(), QRect(0, 600 - expected, 800, expected));
}

void TestToolkitDialogs::alertDialogButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("input");

    QTest::newRow("Cancel by click") << u"Cancel"_s << u"click"_s;
    QTest::newRow("Delete by click") << u"Delete"_s << u"click"_s;
    QTest::newRow("Delete by Return") << u"Delete"_s << u"return"_s;
    QTest::newRow("Delete by Space") << u"Delete"_s << u"space"_s;
}

void TestToolkitDialogs::alertDialogButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, input);

    // The callbacks append to this list by reference. Comparing it with a list of one entry
    // catches a wrong button as well as a callback that ran twice.
    QStringList pressed;
    AlertDialog *dialog = AlertDialog::show(
        *m_navigator, u"Delete the group?"_s, u"This cannot be undone."_s,
        {{u"Cancel"_s, palette::standardBlue(), [&pressed] { pressed << u"Cancel"_s; }},
         {u"Delete"_s, palette::errorRed(), [&pressed] { pressed << u"Delete"_s; }}});
    QCOMPARE(dialog->findChild<QLabel *>(u"alertTitle"_s)->text(), u"Delete the group?"_s);
    QCOMPARE(dialog->findChild<QLabel *>(u"alertText"_s)->text(), u"This cannot be undone."_s);
    // An alert button's object name is a fixed prefix followed by its label, so the label from the
    // table is enough to find it.
    auto *target = dialog->findChild<DialogButton *>(u"alertButton_"_s + button);
    QVERIFY(target);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(target);
    QCOMPARE(accessible->text(QAccessible::Name), button);
    QCOMPARE(accessible->role(), QAccessible::Button);

    if (input == u"click") {
        QTest::mouseClick(target, Qt::LeftButton);
    } else {
        // Focus goes to the button under test first, so the key does not depend on which button
        // the dialog focuses when it opens.
        target->setFocus();
        QTest::keyClick(target, input == u"return" ? Qt::Key_Return : Qt::Key_Space);
    }
    QCOMPARE(pressed, QStringList{button});
    // Checked without waiting: the alert must already be off the stack when the click or key
    // returns, leaving the page alone.
    QCOMPARE(m_navigator->depth(), 1);
}

void TestToolkitDialogs::datePicker_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("accepted");
    QTest::addColumn<int>("rejected");

    QTest::newRow("OK") << u"ok"_s << 1 << 0;
    QTest::newRow("Cancel") << u"cancel"_s << 0 << 1;
    // Dismissing through the scrim has to count as a rejection, so a caller waiting for an answer
    // gets one on this path too.
    QTest::newRow("scrim click") << u"scrim"_s << 0 << 1;
}

void TestToolkitDialogs::datePicker()
{
    QFETCH(QString, input);
    QFETCH(int, accepted);
    QFETCH(int, rejected);

    const QDate initial(2024, 3, 15);
    auto *picker = new DatePickerDialog(initial, QDate(2024, 1, 1), QDate(2024, 12, 31));
    QSignalSpy acceptedSpy(picker, &DatePickerDialog::accepted);
    QSignalSpy rejectedSpy(picker, &DatePickerDialog::rejected);
    m_navigator->pushDialog(picker, true);
    QCOMPARE(picker->selectedDate(), initial);

    // The point is in the overlay's coordinates, close to its top left corner and away from the
    // picker.
    if (input == u"scrim")
        QTest::mouseClick(overlayOf(m_navigator->top()), Qt::LeftButton, {}, QPoint(5, 5));
    else
        QTest::mouseClick(picker->findChild<DialogButton *>(input == u"ok" ? u"datePickerOk"_s
                                                                          : u"datePickerCancel"_s),
                          Qt::LeftButton);

    QCOMPARE(acceptedSpy.size(), accepted);
    QCOMPARE(rejectedSpy.size(), rejected);
    if (accepted)
        QCOMPARE(acceptedSpy.at(0).at(0).toDate(), initial);
    QCOMPARE(m_navigator->depth(), 1);
}

void TestToolkitDialogs::datePickerMonthArrowsAreNamed_data()
{
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("month");
    // These are the object names QCalendarWidget gives its own arrow buttons. From March, the
    // previous arrow must lead to month 2 and the next one to month 4.
    QTest::newRow("previous") << u"qt_calendar_prevmonth"_s << u"Previous month"_s << 2;
    QTest::newRow("next") << u"qt_calendar_nextmonth"_s << u"Next month"_s << 4;
}

void TestToolkitDialogs::datePickerMonthArrowsAreNamed()
{
    QFETCH(QString, arrow);
    QFETCH(QString, name);
    QFETCH(int, month);
    auto *picker = new DatePickerDialog(QDate(2024, 3, 15), QDate(2024, 1, 1), QDate(2024, 12, 31));
    m_navigator->pushDialog(picker, true);
    auto *button = picker->calendar()->findChild<QToolButton *>(arrow);
    QVERIFY(button);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    // A screen reader's press turns the page as a click does.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Qt's accessible press on a button animates the click and releases a moment later, so the
    // month has to be waited for.
    QTRY_COMPARE(picker->calendar()->monthShown(), month);
}

void TestToolkitDialogs::datePickerDaysAnswerAssistiveTechnology_data()
{
    QTest::addColumn<QDate>("last");
    QTest::addColumn<bool>("nextPage");
    QTest::addColumn<int>("day");
    // What OK returns after the day's "Press".
    QTest::addColumn<QDate>("chosen");
    QTest::newRow("a later day of the month") << QDate(2024, 12, 31) << false << 28 << QDate(2024, 3, 28);
    QTest::newRow("the month's first day") << QDate(2024, 12, 31) << false << 1 << QDate(2024, 3, 1);
    QTest::newRow("a day of the next month") << QDate(2024, 12, 31) << true << 2 << QDate(2024, 4, 2);
    // The range ends on 20 March, so pressing the 25th must change nothing and OK returns the
    // initial 15 March.
    QTest::newRow("a day past the range offers nothing") << QDate(2024, 3, 20) << false << 25 << QDate(2024, 3, 15);
}

void TestToolkitDialogs::datePickerDaysAnswerAssistiveTechnology()
{
    QFETCH(QDate, last);
    QFETCH(bool, nextPage);
    QFETCH(int, day);
    QFETCH(QDate, chosen);
    auto *picker = new DatePickerDialog(QDate(2024, 3, 15), QDate(2024, 1, 1), last);
    QSignalSpy acceptedSpy(picker, &DatePickerDialog::accepted);
    m_navigator->pushDialog(picker, true);
    QCOMPARE(QAccessible::queryAccessibleInterface(picker)->text(QAccessible::Name), u"Choose a date"_s);
    if (nextPage)
        picker->calendar()->showNextMonth();
    // The first day of the month on show. Day n is this date plus n - 1 and the grid's child n -
    // 1: the 28th of March is child 27.
    const QDate shown(picker->calendar()->yearShown(), picker->calendar()->monthShown(), 1);

    auto *grid = picker->calendar()->findChild<QAbstractItemView *>();
    QVERIFY(grid);
    QAccessibleInterface *days = QAccessible::queryAccessibleInterface(grid);
    QCOMPARE(days->role(), QAccessible::List);
    QCOMPARE(days->text(QAccessible::Name), picker->calendar()->locale().toString(shown, u"MMMM yyyy"_s));
    // Only the days of the month itself are children: 31 for March and 30 for April. Weekday
    // headings and days of the neighbouring months painted in the grid are left out.
    QCOMPARE(days->childCount(), shown.daysInMonth());
    QAccessibleInterface *cell = days->child(day - 1);
    QVERIFY(cell);
    const QDate date = shown.addDays(day - 1);
    // The whole date, not the "28" painted in the cell.
    QCOMPARE(cell->text(QAccessible::Name), picker->calendar()->locale().toString(date, QLocale::LongFormat));
    QCOMPARE(cell->role(), QAccessible::ListItem);
    QCOMPARE(cell->parent(), days);
    // Parent, child and index have to agree in both directions, since assistive technology walks
    // the tree either way.
    QCOMPARE(days->indexOfChild(cell), day - 1);
    // Where assistive technology points is the cell that paints the day.
    const QPoint centre = grid->viewport()->mapFromGlobal(cell->rect().center());
    QCOMPARE(grid->indexAt(centre).data().toInt(), day);
    QCOMPARE(days->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);

    // Comparing with the upper end is enough, because the range starts on 1 January and the dates
    // in the table all lie later.
    const bool inRange = date <= last;
    QCOMPARE(cell->state().disabled, !inRange);
    QCOMPARE(cell->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()), inRange);
    // Also called for a day that does not offer the action, where it must leave the selection as
    // it was.
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(picker->selectedDate(), chosen);
    QCOMPARE(cell->state().selected, inRange);
    QTest::mouseClick(picker->findChild<DialogButton *>(u"datePickerOk"_s), Qt::LeftButton);
    QCOMPARE(acceptedSpy.size(), 1);
    QCOMPARE(acceptedSpy.at(0).at(0).toDate(), chosen);
}

void TestToolkitDialogs::snackBarReplacesOlderAndLeaves()
{
    QWidget *page = m_navigator->top()->widget;
    // This duration is 1200 times that of the second bar, so when a single bar is soon left, the
    // first was replaced and did not simply run out.
    SnackBar::show(page, u"Saved"_s, 60000, palette::successGreen());
    // No colour is passed here, so the red expected below is the default.
    SnackBar::show(page, u"Could not save"_s, 50);

    QTRY_COMPARE(m_host->findChildren<SnackBar *>().size(), 1);
    const SnackBar *bar = m_host->findChild<SnackBar *>(u"snackBar"_s);
    QVERIFY(bar);
    QCOMPARE(bar->text(), u"Could not save"_s);
    QCOMPARE(bar->background(), palette::errorRed());
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->geometry().bottom(), m_host->rect().bottom());
    QCOMPARE(bar->width(), m_host->width());

    // Nothing closes the second bar; it has to remove itself when its time is up, and its widget
    // has to be gone, not just hidden.
    QTRY_VERIFY(m_host->findChildren<SnackBar *>().isEmpty());
}

QTEST_MAIN(TestToolkitDialogs)
#include "tst_toolkit_dialogs.moc"
