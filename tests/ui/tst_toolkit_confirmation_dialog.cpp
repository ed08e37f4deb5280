#include "const/custom_button.h"
#include "toolkit/confirmation_dialog.h"
#include "harness/navigator_host.h"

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
    const QString text = QStringList(sentences, u"Are you sure you want to delete Sara"_s).join(u' ');
    ConfirmationDialog *dialog =
        ConfirmationDialog::show(*window.navigator(), u"Delete teacher"_s, text, {yes, no}, true);
    QCOMPARE(window.navigator()->top()->widget, dialog);
    QTRY_VERIFY(dialog->isVisible());

    QCOMPARE(dialog->findChild<QLabel *>(u"confirmationTitle"_s)->text(), u"Delete teacher"_s);
    QCOMPARE(dialog->findChild<QLabel *>(u"confirmationText"_s)->text(), text);
    QCOMPARE(yes->parentWidget(), dialog);
    QVERIFY(yes->geometry().right() < no->geometry().left());
    auto *scroll = dialog->findChild<QScrollArea *>(u"confirmationScroll"_s);
    QTRY_COMPARE(scroll->verticalScrollBar()->maximum() > 0, scrolls);
    // Whatever the text, the dialog and its buttons stay inside the window.
    QVERIFY(dialog->height() <= window.host()->height());
    QVERIFY(dialog->rect().contains(no->geometry()));
}

QTEST_MAIN(TestConfirmationDialog)
#include "tst_toolkit_confirmation_dialog.moc"
