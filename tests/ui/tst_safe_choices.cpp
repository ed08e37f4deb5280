/*
 * Opens four confirmation dialogs, one per data row, and checks that an immediate Enter closes
 * each without changing the stored data. For each row, ask seeds the backend, signs in and clicks
 * through to the dialog, and stored reads the value that the step would alter. The single test
 * compares that value before and after the key press. A new confirmation needs an enumerator, a
 * case in both helpers and a data row.
 */
#include "harness/student_pages.h"
#include "harness/teacher_screens.h"
#include "harness/ui_harness.h"
#include "support/small_school.h"
#include "views/managing_teachers.h"
#include "views/managing_teachers_delegate.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QtTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

namespace {
enum class Confirmation { EndSession, NewSession, DeleteStudent, DeleteTeacher };
} // namespace

// Lets QtTest carry the enum in a data column. The macro has to stand at global scope, outside the
// namespace.
Q_DECLARE_METATYPE(Confirmation)

// Every confirmation of a step that cannot be taken back opens with the keyboard on the
// choice that changes nothing, so that an Enter pressed too soon leaves all as it was.
class SafeChoicesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_ui = std::make_unique<UiHarness>(); }
    void cleanup() { m_ui.reset(); }

    void confirmationOpensOnTheSafeChoice_data();
    void confirmationOpensOnTheSafeChoice();

private:
    // Seeds and opens the screen, then asks for the step; false when its dialog does not show.
    bool ask(Confirmation confirmation);
    // What the step would change, as stored.
    QVariant stored(Confirmation confirmation);

    std::unique_ptr<UiHarness> m_ui;
};

// Each case seeds before it signs in and waits for a button before it clicks it, as screens may
// fill in later. The last wait is for the button that cancels, so true means that the dialog is
// up.
bool SafeChoicesTest::ask(Confirmation confirmation)
{
    m_ui->seedAdministrator();
    switch (confirmation) {
    case Confirmation::EndSession:
        // This session is current, so ending it would alter the isCurrent value that stored reads.
        SmallSchool(m_ui->backend()).session(u"now"_s, true);
        if (!m_ui->startSignedIn())
            return false;
        UiHarness::click(m_ui->find(u"sideBarItem_6"_s));
        if (!UiHarness::waitFor([this] { return m_ui->find(u"endSessionButton"_s) != nullptr; }))
            return false;
        UiHarness::click(m_ui->find(u"endSessionButton"_s));
        return UiHarness::waitFor([this] { return m_ui->find(u"alertButton_Cancel"_s) != nullptr; });
    case Confirmation::NewSession:
        SmallSchool(m_ui->backend()).session(u"now"_s, true);
        if (!m_ui->startSignedIn())
            return false;
        UiHarness::click(m_ui->find(u"tileSession"_s));
        if (!UiHarness::waitFor([this] { return m_ui->find(u"createNewSessionButton"_s) != nullptr; }))
            return false;
        UiHarness::click(m_ui->find(u"createNewSessionButton"_s));
        return UiHarness::waitFor([this] { return m_ui->find(u"alertButton_Cancel"_s) != nullptr; });
    case Confirmation::DeleteStudent:
        seedFamily(*m_ui);
        // The order matters: the student's pages are opened only once the sign-in has succeeded.
        if (!m_ui->startSignedIn() || !openStudentPages(*m_ui, familyStudent()))
            return false;
        if (!UiHarness::waitFor([this] { return m_ui->find(u"deleteStudentButton"_s) != nullptr; }))
            return false;
        UiHarness::click(m_ui->find(u"deleteStudentButton"_s));
        return UiHarness::waitFor([this] { return m_ui->find(u"alertButton_Cancel"_s) != nullptr; });
    // The braces give the local variable list a scope of its own within the switch.
    case Confirmation::DeleteTeacher: {
        seedTeacher(*m_ui, u"t1"_s, u"Sara"_s, u"sara@school.test"_s);
        if (!m_ui->startSignedIn())
            return false;
        ManagingTeachers *list = openTeachersList(*m_ui);
        if (!list)
            return false;
        // Only one teacher is seeded, so the card is number 0.
        clickCardButton(list, 0, ManagingTeachersDelegate::Delete);
        return UiHarness::waitFor([this] { return m_ui->find(u"cancelDeleteTeacher"_s) != nullptr; });
    }
    }
    return false;
}

QVariant SafeChoicesTest::stored(Confirmation confirmation)
{
    switch (confirmation) {
    case Confirmation::EndSession:
    // Both session steps are judged by the same flag of the seeded session. For the student and
    // the teacher the answer is whether the document still exists.
    case Confirmation::NewSession: return m_ui->backend().get(u"Session/now"_s)->data.value(u"isCurrent"_s);
    case Confirmation::DeleteStudent:
        return m_ui->backend().get(u"Student/"_s + familyStudent().id.value()).has_value();
    case Confirmation::DeleteTeacher: return m_ui->backend().get(u"Teacher/t1"_s).has_value();
    }
    // An invalid value, which the test rejects before it presses anything.
    return {};
}

void SafeChoicesTest::confirmationOpensOnTheSafeChoice_data()
{
    QTest::addColumn<Confirmation>("confirmation");
    // The columns safe, destructive and text hold object names. The teacher dialog has names of
    // its own, while the other three share alertButton_Cancel and alertText.
    QTest::addColumn<QString>("safe");
    QTest::addColumn<QString>("destructive");
    QTest::addColumn<QString>("text");
    QTest::newRow("End Session") << Confirmation::EndSession << u"alertButton_Cancel"_s << u"alertButton_Confirm"_s
                                 << u"alertText"_s;
    QTest::newRow("a new term") << Confirmation::NewSession << u"alertButton_Cancel"_s << u"alertButton_Continue"_s
                                << u"alertText"_s;
    QTest::newRow("delete a student") << Confirmation::DeleteStudent << u"alertButton_Cancel"_s
                                      << u"alertButton_Delete"_s << u"alertText"_s;
    QTest::newRow("delete a teacher") << Confirmation::DeleteTeacher << u"cancelDeleteTeacher"_s
                                      << u"confirmDeleteTeacher"_s << u"confirmationText"_s;
}

void SafeChoicesTest::confirmationOpensOnTheSafeChoice()
{
    QFETCH(Confirmation, confirmation);
    QFETCH(QString, safe);
    QFETCH(QString, destructive);
    QFETCH(QString, text);
    QVERIFY(ask(confirmation));
    // Every dialog's text is set alike.
    auto *question = m_ui->find<QLabel>(text);
    QVERIFY(question);
    // QFontInfo reports the font really used after matching, so the size and family compared are
    // those on screen and not just those asked for.
    QCOMPARE(QFontInfo(question->font()).pointSizeF(), QFontInfo(QApplication::font()).pointSizeF());
    QCOMPARE(QFontInfo(question->font()).family(), QFontInfo(QApplication::font()).family());
    const QVariant before = stored(confirmation);
    // Two invalid values would compare equal at the end and prove nothing, so there must be a real
    // one to start with.
    QVERIFY(before.isValid());
    // Taken while the dialog is open and so counts it: closing the dialog alone must bring the
    // depth down by exactly one.
    const int depth = m_ui->navigator()->depth();
    QWidget *cancel = m_ui->find(safe);
    // The other choice must be on offer too, or focus on the button that cancels would say little.
    QVERIFY(m_ui->find(destructive));
    // Polled, because the focus may reach the button after the button appears.
    QTRY_COMPARE(QApplication::focusWidget(), cancel);

    // Enter presses the choice the keyboard is on: nothing changes.
    QTest::keyClick(cancel, Qt::Key_Return);
    QTRY_COMPARE(m_ui->navigator()->depth(), depth - 1);
    // A write set off by the key press could still be under way after the dialog has closed.
    // Waiting for the backend to settle lets such a change show up in the comparison.
    m_ui->backend().app().waitForIdle();
    QCOMPARE(stored(confirmation), before);
}

QTEST_MAIN(SafeChoicesTest)
#include "tst_safe_choices.moc"
