/*
 * Drives a group's student roster through its widgets and checks both what the screen shows and
 * what the backend stores. A test first seeds its documents, by seedSchool or by hand, and then
 * signs in and opens the roster, so that the screens' first reads find the data. Widgets are
 * looked up by object name through the shared harness m_ui. Reads and writes end later, on the
 * event loop, so the tests poll with waitFor or the QTRY macros before they compare what depends
 * on them.
 */
#include "components/all_students.h"
#include "const/custom_button.h"
#include "screens/student_information_screen.h"
#include "toolkit/palette.h"
#include "views/students_list_card.h"
#include "views/students_list.h"
#include "views/students_list_teacher_dialog.h"
#include "harness/ui_harness.h"
#include "support/small_school.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QtTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

// QtTest runs the private slots as tests, and a slot ending in _data supplies the rows for the
// test of the same name. Helpers therefore stay in the plain private section, or they would be run
// as tests too.
class RosterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every data row as well as before every plain test, so each run has its own
    // harness.
    void init() { m_ui = std::make_unique<UiHarness>(); }
    // QtTest calls this after a failed check too, so the harness is torn down even when a test
    // returns early.
    void cleanup() { m_ui.reset(); }

    void filterShowsPaymentStatus_data();
    void filterShowsPaymentStatus();
    void groupWithoutStudents();
    void teacherDialogHighlightsFirstRowBeforeAnyChoice_data();
    void teacherDialogHighlightsFirstRowBeforeAnyChoice();
    void choosingTeacherStoresIt();
    void clickOutsideTeacherDialogChangesNothing();
    void refusedTeacherWriteKeepsDialogOpen();
    void cardOpensStudentPages();
    void unreadableStudentsShowError();
    void unreadablePaymentsShowErrorInPlaceOfCards();
    void addStudentShowsProgressUntilReloadEnds();
    void rosterFollowsWritesOfAnotherProgram();

private:
    // groupTeacher is the teacher id stored on group g1; left out, the group starts without a
    // teacher.
    void seedSchool(const QString &groupTeacher = QString());
    // Each call makes a new builder over the same backend, so a test can add documents to those of
    // seedSchool, as unreadableStudentsShowError does.
    SmallSchool school() { return SmallSchool(m_ui->backend()); }
    // Gives null when the sign-in fails, so callers check the result before they go on.
    StudentsList *openRoster();
    QList<StudentsListCard *> shownCards() const;
    StudentsListTeacherDialog *openTeacherDialog();
    static void clickRow(QListWidget *list, int row);
    std::unique_ptr<UiHarness> m_ui;
};

// Students A (paid only in an earlier session), B and C (paid in this session).
void RosterTest::seedSchool(const QString &groupTeacher)
{
    m_ui->seedAdministrator();
    // The group defaults to g1, the one the tests open; only sX names another.
    const auto ketStudent = [](const QString &name, const QString &familyName, const QString &group = u"g1"_s) {
        return DocumentData{{u"name"_s, name}, {u"familyName"_s, familyName}, {u"group"_s, group},
                            {u"level"_s, u"KET"_s}};
    };
    // Session s1 is the current one. Student sC has two payments in it, pay2 and pay3, and must
    // still appear once. Student sX shares parent p3 with sC but belongs to g-other, so the roster
    // of g1 has three cards, not four. The teachers t1 and t2 become rows 0 and 1 of the teacher
    // dialog.
    school()
        .session(u"s0"_s, false)
        .session(u"s1"_s, true)
        .group(u"g1"_s, u"Group 1"_s, u"s1"_s, u"KET"_s, u"1"_s, groupTeacher)
        .teacher(u"t1"_s, u"Karim"_s, u"Benali"_s)
        .teacher(u"t2"_s, u"Sara"_s, u"Haddad"_s)
        .parent(u"p1"_s, u"Nadia"_s, u"Saidi"_s, u"0550111111"_s)
        .parent(u"p2"_s, u"Rym"_s, u"Bouzid"_s, u"0550222222"_s)
        .parent(u"p3"_s, u"Lina"_s, u"Kaci"_s, u"0550333333"_s)
        .student(u"sA"_s, u"p1"_s, ketStudent(u"Amel"_s, u"Saidi"_s))
        .student(u"sB"_s, u"p2"_s, ketStudent(u"Badr"_s, u"Bouzid"_s))
        .student(u"sC"_s, u"p3"_s, ketStudent(u"Chems"_s, u"Kaci"_s))
        .student(u"sX"_s, u"p3"_s, ketStudent(u"Xavier"_s, u"Other"_s, u"g-other"_s))
        .payment(u"pay0"_s, u"sA"_s, u"s0"_s)
        .payment(u"pay1"_s, u"sB"_s, u"s1"_s)
        .payment(u"pay2"_s, u"sC"_s, u"s1"_s)
        .payment(u"pay3"_s, u"sC"_s, u"s1"_s);
}

StudentsList *RosterTest::openRoster()
{
    if (!m_ui->startSignedIn())
        return nullptr;
    // Level, sublevel and name must match those that g1 is seeded with, both in seedSchool and in
    // groupWithoutStudents.
    return m_ui->openRoster(u"KET"_s, 1, u"Group 1"_s);
}

QList<StudentsListCard *> RosterTest::shownCards() const
{
    // Collected anew at each call, which lets QTRY_COMPARE see cards come and go while it polls.
    // The tests rely on the order: 0 is Amel, 1 is Badr and 2 is Chems when no filter is set.
    QList<StudentsListCard *> cards;
    for (QWidget *w : m_ui->findAll(u"studentCard"_s))
        cards.append(qobject_cast<StudentsListCard *>(w));
    return cards;
}

StudentsListTeacherDialog *RosterTest::openTeacherDialog()
{
    UiHarness::waitFor([this] { return m_ui->find(u"teacherButton"_s) != nullptr; });
    UiHarness::click(m_ui->find(u"teacherButton"_s));
    // The dialog being on top is not enough: its list must also be visible and have a row, since
    // callers read or click rows at once.
    UiHarness::waitFor([this] {
        auto *dialog = qobject_cast<StudentsListTeacherDialog *>(m_ui->top());
        return dialog && dialog->list()->isVisible() && dialog->list()->count() > 0;
    });
    // The cast gives null when something other than the dialog is on top, which callers check for.
    return qobject_cast<StudentsListTeacherDialog *>(m_ui->top());
}

void RosterTest::clickRow(QListWidget *list, int row)
{
    // An item view takes its mouse events on the viewport, and visualItemRect is in viewport
    // coordinates, so the two fit without conversion.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void RosterTest::filterShowsPaymentStatus_data()
{
    // The four lists run in parallel: entry i of each describes the card at position i. Their
    // common length is the number of cards expected under the filter.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("students");
    QTest::addColumn<QStringList>("parents");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QList<bool>>("paid");
    // Amel counts as unpaid because her only payment, pay0, belongs to session s0.
    QTest::newRow("All") << u"All"_s << QStringList{u"Amel"_s, u"Badr"_s, u"Chems"_s}
                         << QStringList{u"Nadia"_s, u"Rym"_s, u"Lina"_s}
                         << QStringList{u"0550111111"_s, u"0550222222"_s, u"0550333333"_s}
                         << QList<bool>{false, true, true};
    QTest::newRow("Payed") << u"Payed"_s << QStringList{u"Badr"_s, u"Chems"_s} << QStringList{u"Rym"_s, u"Lina"_s}
                           << QStringList{u"0550222222"_s, u"0550333333"_s} << QList<bool>{true, true};
    // Under this filter the cards show full names, "Amel Saidi" and not "Amel", for the student
    // and the parent alike.
    QTest::newRow("Unpayed") << u"Unpayed"_s << QStringList{u"Amel Saidi"_s} << QStringList{u"Nadia Saidi"_s}
                             << QStringList{u"0550111111"_s} << QList<bool>{false};
}

void RosterTest::filterShowsPaymentStatus()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, students);
    QFETCH(QStringList, parents);
    QFETCH(QStringList, numbers);
    QFETCH(QList<bool>, paid);
    seedSchool();
    StudentsList *roster = openRoster();
    QVERIFY(roster);
    // The full roster has to be there before the filter changes, so that the later count shows the
    // effect of the filter and not of a half-finished load.
    QTRY_COMPARE(shownCards().size(), 3);
    QCOMPARE(roster->filter(), u"All"_s);

    auto *box = m_ui->find<QComboBox>(u"filterBox"_s);
    QCOMPARE(box->count(), 3);
    // The entry is chosen by its text, so the test does not depend on the order of the three
    // entries.
    box->setCurrentIndex(box->findText(filter));
    QCOMPARE(roster->filter(), filter);
    // Waiting for the right count first also keeps at(i) in the loop within range.
    QTRY_COMPARE(shownCards().size(), students.size());
    for (int i = 0; i < students.size(); ++i) {
        const StudentsListCard *card = shownCards().at(i);
        QCOMPARE(card->studentText(), students[i]);
        QCOMPARE(card->parentText(), parents[i]);
        QCOMPARE(card->parentNumberText(), numbers[i]);
        QCOMPARE(card->isPaid(), paid[i]);
    }
    m_ui->grabIfAsked(u"roster_"_s + filter.toLower());
}

void RosterTest::groupWithoutStudents()
{
    m_ui->seedAdministrator();
    // Written as plain documents: a current session and one group, with no students, payments or
    // teachers at all.
    m_ui->backend().set(u"Session/s1"_s, {{u"id"_s, u"s1"_s}, {u"isCurrent"_s, true}});
    m_ui->backend().set(u"Group/g1"_s, {{u"id"_s, u"g1"_s}, {u"name"_s, u"Group 1"_s}, {u"sessionId"_s, u"s1"_s},
                                        {u"level"_s, u"KET"_s}, {u"sublevel"_s, u"1"_s}, {u"teacher"_s, u""_s}});
    QVERIFY(openRoster());
    // The button is missing when the students cannot be read, so waiting for it shows that the
    // read succeeded. Only then does the absence of cards mean an empty group and not an early
    // look.
    QTRY_VERIFY(m_ui->find(u"addStudentButton"_s));
    QVERIFY(shownCards().isEmpty());
    QVERIFY(m_ui->textShown(u"Responsible Teacher:"_s));
    QCOMPARE(m_ui->find<CustomButton>(u"teacherButton"_s)->text(), u"Add a new Teacher"_s);
    QVERIFY(m_ui->find(u"filterBox"_s));
    QVERIFY(m_ui->textShown(u"Students List"_s));
}

void RosterTest::teacherDialogHighlightsFirstRowBeforeAnyChoice_data()
{
    QTest::addColumn<QString>("groupTeacher");
    QTest::addColumn<QString>("label");
    // The label puts the family name first: teacher t2, seeded as Sara and Haddad, reads "Haddad
    // Sara".
    QTest::newRow("no teacher") << u""_s << u"Add a new Teacher"_s;
    QTest::newRow("second teacher") << u"t2"_s << u"Haddad Sara"_s;
}

void RosterTest::teacherDialogHighlightsFirstRowBeforeAnyChoice()
{
    QFETCH(QString, groupTeacher);
    QFETCH(QString, label);
    seedSchool(groupTeacher);
    QVERIFY(openRoster());
    // The button must exist before its text is read in the next line, where a null result would be
    // dereferenced. The text is then polled as well, because the teacher's name may arrive after
    // the button.
    QTRY_VERIFY(m_ui->find(u"teacherButton"_s));
    QTRY_COMPARE(m_ui->find<CustomButton>(u"teacherButton"_s)->text(), label);

    StudentsListTeacherDialog *dialog = openTeacherDialog();
    QVERIFY(dialog);
    QListWidget *list = dialog->list();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), u"Benali Karim"_s);
    QCOMPARE(list->item(1)->text(), u"Haddad Sara"_s);
    // Row 0 is highlighted even when the group's stored teacher is t2 in row 1: before any choice,
    // the highlight does not follow the stored teacher.
    QCOMPARE(list->item(0)->background().color(), palette::mediumBlue());
    QCOMPARE(list->item(0)->foreground().color(), QColor(Qt::white));
    QCOMPARE(list->item(1)->foreground().color(), palette::darkBlue());
    QCOMPARE(list->item(1)->background().color(), QColor(Qt::transparent));
    // Both rows expect the same dialog, so one picture is enough.
    if (groupTeacher.isEmpty())
        m_ui->grabIfAsked(u"teacher_dialog"_s);
}

void RosterTest::choosingTeacherStoresIt()
{
    seedSchool();
    StudentsList *roster = openRoster();
    QVERIFY(roster);
    StudentsListTeacherDialog *dialog = openTeacherDialog();
    QVERIFY(dialog);

    // Row 1 is Sara Haddad, stored as t2.
    clickRow(dialog->list(), 1);
    QTRY_COMPARE(m_ui->top(), roster);
    QTRY_COMPARE(m_ui->find<CustomButton>(u"teacherButton"_s)->text(), u"Haddad Sara"_s);
    QCOMPARE(roster->chosenTeacherRow(), 1);
    // Name and session are compared too, because storing the teacher must leave the group's other
    // fields as they were. The choice is recorded on the group as the id t2, not as the label.
    const DocumentData stored = m_ui->backend().get(u"Group/g1"_s)->data;
    QCOMPARE(stored.value(u"teacher"_s), QVariant(u"t2"_s));
    QCOMPARE(stored.value(u"name"_s), QVariant(u"Group 1"_s));
    QCOMPARE(stored.value(u"sessionId"_s), QVariant(u"s1"_s));
    QCOMPARE(m_ui->backend().get(u"Teacher/t2"_s)->data.size(), 3);

    // Opened again, the dialog highlights the row chosen last; Enter chooses the first.
    dialog = openTeacherDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->list()->item(1)->background().color(), palette::mediumBlue());
    QCOMPARE(dialog->list()->item(0)->background().color(), QColor(Qt::transparent));
    // The highlight is still on row 1, so the current row is moved to 0 for Enter to choose the
    // other teacher, t1.
    dialog->list()->setCurrentRow(0);
    QTest::keyClick(dialog->list(), Qt::Key_Return);
    QTRY_COMPARE(m_ui->top(), roster);
    QTRY_COMPARE(m_ui->backend().get(u"Group/g1"_s)->data.value(u"teacher"_s), QVariant(u"t1"_s));
    QCOMPARE(m_ui->find<CustomButton>(u"teacherButton"_s)->text(), u"Benali Karim"_s);
}

void RosterTest::clickOutsideTeacherDialogChangesNothing()
{
    seedSchool();
    StudentsList *roster = openRoster();
    QVERIFY(roster);
    StudentsListTeacherDialog *dialog = openTeacherDialog();
    QVERIFY(dialog);
    // The dialog's parent covers more than the dialog, and the point (5, 5) near its top left
    // corner lies outside the dialog itself.
    QWidget *scrim = dialog->parentWidget();
    QTest::mouseClick(scrim, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_COMPARE(m_ui->top(), roster);
    QCOMPARE(m_ui->find<CustomButton>(u"teacherButton"_s)->text(), u"Add a new Teacher"_s);
    QCOMPARE(m_ui->backend().get(u"Group/g1"_s)->data.value(u"teacher"_s), QVariant(u""_s));
}

void RosterTest::refusedTeacherWriteKeepsDialogOpen()
{
    seedSchool();
    QVERIFY(m_ui->startSignedIn());
    // A roster of a group that is not stored: its teacher cannot be written.
    m_ui->navigator()->pushNamed(u"/student-lists"_s, QVariantList{u"gone"_s, u"s1"_s});
    auto *roster = qobject_cast<StudentsList *>(m_ui->top());
    QVERIFY(roster);
    QTRY_VERIFY(m_ui->find(u"teacherButton"_s));
    StudentsListTeacherDialog *dialog = openTeacherDialog();
    QVERIFY(dialog);
    // Must be set before the click that causes the warning. QtTest also fails the test if the
    // message never comes, so this checks that the refusal is reported.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"teacher of group gone cannot be stored"_s));

    clickRow(dialog->list(), 1);
    QTRY_COMPARE(dialog->list()->item(0)->background().color(), palette::mediumBlue());
    // The dialog stays on top, and the roster keeps an empty label and row 0, as if nothing had
    // been chosen.
    QCOMPARE(m_ui->top(), dialog);
    QCOMPARE(roster->teacherLabel(), QString());
    QCOMPARE(roster->chosenTeacherRow(), 0);
    // The refused write must not create the missing group either.
    QVERIFY(!m_ui->backend().get(u"Group/gone"_s));
}

void RosterTest::cardOpensStudentPages()
{
    seedSchool();
    QVERIFY(openRoster());
    QTRY_COMPARE(shownCards().size(), 3);
    // Card 1 is Badr, so the page must carry student sB and parent p2.
    UiHarness::click(shownCards().at(1));
    QTRY_VERIFY(qobject_cast<StudentInformationScreen *>(m_ui->top()));
    QCOMPARE(m_ui->navigator()->top()->name, u"/StudentIformationScreen"_s);
    const StudentModel student = qobject_cast<StudentInformationScreen *>(m_ui->top())->student();
    QCOMPARE(student.id, OptionalText(u"sB"_s));
    QCOMPARE(student.name, OptionalText(u"Badr"_s));
    QCOMPARE(student.parentId(), OptionalText(u"p2"_s));
    // The student's pages read on their own; let those reads end before the window closes.
    for (int round = 0; round < 3; ++round) {
        // Handling the events of one finished read can start another, so waiting and event
        // handling take turns.
        m_ui->backend().app().waitForIdle();
        QCoreApplication::processEvents();
    }
}

void RosterTest::unreadableStudentsShowError()
{
    seedSchool();
    // No parent "missing" is stored. This one student is enough to turn the whole list into an
    // error, although the other three can be read.
    school().student(u"sD"_s, u"missing"_s, {{u"name"_s, u"Dina"_s}, {u"familyName"_s, u"Mansouri"_s},
                                             {u"group"_s, u"g1"_s}, {u"level"_s, u"KET"_s}});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"students of group g1 cannot be read: .*missing"_s));
    QVERIFY(openRoster());
    QTRY_VERIFY(m_ui->find(u"studentsError"_s));
    const QString shown = m_ui->find<QLabel>(u"studentsError"_s)->text();
    QVERIFY2(shown.startsWith(u"Error: "_s) && shown.contains(u"missing"_s), qPrintable(shown));
    // Without a readable list of students there is no button to add one, unlike with unreadable
    // payments.
    QVERIFY(!m_ui->find(u"addStudentButton"_s));
    QVERIFY(shownCards().isEmpty());
}

void RosterTest::unreadablePaymentsShowErrorInPlaceOfCards()
{
    seedSchool();
    // A payment of one of the group's students in this session, its amount a number.
    m_ui->backend().set(u"Payment/bad"_s, {{u"id"_s, u"bad"_s}, {u"student"_s, u"sA"_s}, {u"sessionId"_s, u"s1"_s},
                                           {u"amount"_s, qint64(42)}});
    // No warning is expected here. The students themselves can be read, so only the cards give way
    // to the error, while the add and teacher buttons stay.
    QVERIFY(openRoster());
    QTRY_VERIFY(m_ui->find(u"paymentsError"_s));
    QCOMPARE(m_ui->find<QLabel>(u"paymentsError"_s)->text(), u"Error"_s);
    QVERIFY(shownCards().isEmpty());
    QVERIFY(m_ui->find(u"addStudentButton"_s));
    QVERIFY(m_ui->find(u"teacherButton"_s));
}

void RosterTest::addStudentShowsProgressUntilReloadEnds()
{
    seedSchool();
    StudentsList *roster = openRoster();
    QVERIFY(roster);
    QTRY_COMPARE(shownCards().size(), 3);

    UiHarness::click(m_ui->find(u"addStudentButton"_s));
    // Checked without waiting: the click itself must open the page and start the reload.
    QVERIFY(qobject_cast<AllStudents *>(m_ui->top()));
    QVERIFY(roster->isReloading());
    // Looked up from the roster itself, which now lies under another screen. isVisible tells
    // whether a widget is shown, not whether something covers it.
    QVERIFY(roster->findChild<QWidget *>(u"progressIndicator"_s)->isVisible());
    QVERIFY(!roster->findChild<QWidget *>(u"addStudentButton"_s)->isVisible());

    // Dismissed at once, the roster still waits out its reload, then reads anew.
    QTest::keyClick(m_ui->top(), Qt::Key_Escape);
    QTRY_COMPARE(m_ui->top(), roster);
    QVERIFY(roster->isReloading());
    // Allows 10 seconds, more than the 5 that QTRY macros wait by default, since the reload has to
    // run its course.
    QTRY_VERIFY_WITH_TIMEOUT(!roster->isReloading(), 10000);
    QTRY_COMPARE(shownCards().size(), 3);
    QVERIFY(m_ui->find(u"addStudentButton"_s));
}

// Another staff computer takes a payment and moves a student in: the open roster shows
// both without being opened again, and keeps the keyboard where it was.
void RosterTest::rosterFollowsWritesOfAnotherProgram()
{
    seedSchool();
    StudentsList *roster = openRoster();
    QVERIFY(roster);
    QTRY_COMPARE(shownCards().size(), 3);
    QVERIFY(!shownCards().at(0)->isPaid());
    // Focus goes to Badr's card, which neither of the coming writes concerns.
    shownCards().at(1)->setFocus(Qt::OtherFocusReason);

    QVERIFY(m_ui->setInAnotherProcess(u"Payment/fresh"_s, {{u"student"_s, u"sA"_s}, {u"sessionId"_s, u"s1"_s}, {u"amount"_s, u"100"_s}}));
    // Amel turns from unpaid to paid, as the new payment belongs to s1, the current session.
    QTRY_VERIFY_WITH_TIMEOUT(shownCards().at(0)->isPaid(), 2000);
    QVERIFY(m_ui->setInAnotherProcess(u"Student/sD"_s, {{u"name"_s, u"Dounia"_s}, {u"familyName"_s, u"Zeroual"_s},
                                           {u"group"_s, u"g1"_s}, {u"parent"_s, QJsonObject{{u"$reference"_s, u"Parent/p1"_s}}}}));
    QTRY_COMPARE_WITH_TIMEOUT(shownCards().size(), 4, 2000);
    // The card is fetched again after the update, so this holds whether the roster kept the widget
    // or replaced it and moved the focus. The fourth student must not push Badr from position 1.
    QCOMPARE(QApplication::focusWidget(), shownCards().at(1));
}

// The class is declared in a source file, so the moc output has to be included below for its slots
// to be known.
QTEST_MAIN(RosterTest)
#include "tst_roster.moc"
