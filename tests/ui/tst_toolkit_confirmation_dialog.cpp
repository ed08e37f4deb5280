/*
 * Runs Qt Test cases on ConfirmationDialog, with AlertDialog beside it as the reference for fonts
 * and starting focus. The tests share no state: each builds its own NavigatorHost on the stack,
 * shows it and opens dialogs through that window's navigator. The _data functions fill tables
 * whose columns the matching test fetches by name. Layout, visibility and focus may settle only
 * once events are processed, so those checks use the QTRY_ macros, and the plain comparisons that
 * follow rely on that wait.
 */
#include "const/custom_button.h"
#include "toolkit/alert_dialog.h"
#include "toolkit/confirmation_dialog.h"
#include "harness/navigator_host.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace vantora;
using namespace Qt::StringLiterals;

class TestConfirmationDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textScrollsOnlyWhenTooLong_data();
    void textScrollsOnlyWhenTooLong();
    void textIsSetAsAlertsSetTheirs();
    void opensOnTheSafeChoice_data();
    void opensOnTheSafeChoice();
};

void TestConfirmationDialog::textScrollsOnlyWhenTooLong_data()
{
    QTest::addColumn<int>("sentences");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("one line") << 1 << false;
    QTest::newRow("far longer than the window") << 200 << true;
}

void TestConfirmationDialog::textScrollsOnlyWhenTooLong()
{
    QFETCH(int, sentences);
    QFETCH(bool, scrolls);
    test::NavigatorHost window;
    QVERIFY(window.show());
    auto *yes = CustomButton::outlined(u"Yes"_s, Qt::black, QSize(100, 50));
    auto *no = CustomButton::filled(u"Cancel"_s, Qt::red, QSize(100, 50));
    // Joins that many copies of the sentence with blanks. One copy is 36 characters; 200 copies
    // with 199 blanks between them come to 7399, far more than the window can show at once.
    const QString text = QStringList(sentences, u"Are you sure you want to delete Sara"_s).join(u' ');
    ConfirmationDialog *dialog =
        ConfirmationDialog::show(*window.navigator(), u"Delete teacher"_s, text, {yes, no}, true);
    QCOMPARE(window.navigator()->top()->widget, dialog);
    QTRY_VERIFY(dialog->isVisible());

    QCOMPARE(dialog->findChild<QLabel *>(u"confirmationTitle"_s)->text(), u"Delete teacher"_s);
    QCOMPARE(dialog->findChild<QLabel *>(u"confirmationText"_s)->text(), text);
    // The buttons were made without a parent, so this shows that the dialog adopted them as direct
    // children. The geometry checks below depend on it, because they read button positions in the
    // dialog's coordinates.
    QCOMPARE(yes->parentWidget(), dialog);
    QVERIFY(yes->geometry().right() < no->geometry().left());
    auto *scroll = dialog->findChild<QScrollArea *>(u"confirmationScroll"_s);
    // A scroll bar's maximum stays 0 while the content fits its viewport, so a positive maximum
    // means there is something to scroll.
    QTRY_COMPARE(scroll->verticalScrollBar()->maximum() > 0, scrolls);
    // Whatever the text, the dialog and its buttons stay inside the window.
    QVERIFY(dialog->height() <= window.host()->height());
    // The last button of the row is the one that would be pushed out first by a text that takes
    // too much room.
    QVERIFY(dialog->rect().contains(no->geometry()));
}

void TestConfirmationDialog::textIsSetAsAlertsSetTheirs()
{
    test::NavigatorHost window;
    QVERIFY(window.show());
    // The alert stays open beneath the confirmation, so the labels of both can be looked up
    // together.
    AlertDialog *alert = AlertDialog::show(*window.navigator(), u"Are you sure?"_s, u"End this session?"_s,
                                           {AlertButton{u"Cancel"_s}});
    auto *no = CustomButton::filled(u"Cancel"_s, Qt::red, QSize(100, 50));
    ConfirmationDialog *dialog =
        ConfirmationDialog::show(*window.navigator(), u"Delete teacher"_s, u"Delete Sara?"_s, {no}, true);
    QTRY_VERIFY(dialog->isVisible());
    for (const auto &[confirmation, alertPart] : {std::pair{u"confirmationText"_s, u"alertText"_s},
                                                  std::pair{u"confirmationTitle"_s, u"alertTitle"_s}}) {
        // QFontInfo describes the font that was really matched, where QFont gives only the one
        // requested. Comparing the resolved fonts catches a difference in what the user sees.
        const QFontInfo shown(dialog->findChild<QLabel *>(confirmation)->font());
        const QFontInfo expected(alert->findChild<QLabel *>(alertPart)->font());
        QCOMPARE(shown.family(), expected.family());
        QCOMPARE(shown.pointSizeF(), expected.pointSizeF());
        QCOMPARE(shown.weight(), expected.weight());
    }
}

void TestConfirmationDialog::opensOnTheSafeChoice_data()
{
    QTest::addColumn<bool>("alert");
    // Tells whether the first choice is flagged as destructive. The two alert rows differ in this
    // flag alone.
    QTest::addColumn<bool>("marked");
    // The destructive choice comes first in the row.
    QTest::newRow("confirmation with a destructive choice") << false << true;
    QTest::newRow("alert with a destructive choice") << true << true;
    QTest::newRow("alert without") << true << false;
}

void TestConfirmationDialog::opensOnTheSafeChoice()
{
    QFETCH(bool, alert);
    QFETCH(bool, marked);
    test::NavigatorHost window;
    QVERIFY(window.show());
    QAbstractButton *destructive = nullptr;
    QAbstractButton *safe = nullptr;
    if (alert) {
        // An alert takes the flag as the last member of its button, while a confirmation takes a
        // pointer to the destructive button, or null for none. Both branches leave the destructive
        // choice first and the safe one second, so the checks below serve both.
        AlertDialog *dialog = AlertDialog::show(
            *window.navigator(), u"Are you sure?"_s, u"End this session?"_s,
            {AlertButton{u"Confirm"_s, Qt::black, {}, true, marked}, AlertButton{u"Cancel"_s}});
        destructive = dialog->buttons().at(0);
        safe = dialog->buttons().at(1);
    } else {
        destructive = CustomButton::outlined(u"Yes"_s, Qt::black, QSize(100, 50));
        safe = CustomButton::filled(u"Cancel"_s, Qt::red, QSize(100, 50));
        ConfirmationDialog::show(*window.navigator(), u"Delete teacher"_s, u"Delete Sara?"_s, {destructive, safe}, true,
                                 marked ? destructive : nullptr);
    }
    // Unmarked, the keyboard starts on the first choice as it always did.
    QTRY_COMPARE(QApplication::focusWidget(), marked ? safe : destructive);
    QVERIFY(destructive->geometry().right() < safe->geometry().left());
    // Tab still goes through the choices in the order they are shown.
    if (marked) {
        // Going back from the safe choice must reach the destructive one, which shows that the
        // flag moves the starting focus and leaves the tab order alone.
        QTest::keyClick(safe, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), destructive);
    }
}

QTEST_MAIN(TestConfirmationDialog)
#include "tst_toolkit_confirmation_dialog.moc"
