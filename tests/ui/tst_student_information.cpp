/*
 * Opens a student's page inside the running application and checks its six rows, its error state
 * and the whole course of a deletion. init() signs in with one group and one parent stored; a test
 * then stores a student where the store matters, opens the page and goes through pressDelete() to
 * the confirmation. Dialogs are told apart by their title text, and the depth of the navigator's
 * history shows which screens and dialogs have been closed. The last test enters through the
 * roster's own cards.
 */
#include "const/custom_button.h"
#include "const/custom_information_display.h"
#include "route_arguments.h"
#include "route_names.h"
#include "toolkit/side_bar_cell.h"
#include "views/students_list_card.h"
#include "views/students_information_view.h"
#include "harness/student_pages.h"

#include <QLabel>
#include <QTest>

using namespace vantora;
using namespace vantora::test;

namespace {

// Gives a fresh copy each time, so a test can change or clear fields without touching another's.
// The tests count on its name Sam, its id student00000000000001 and its group group1.
StudentModel seededStudent()
{
    StudentModel student = familyStudent();
    student.image.reset();
    student.oldGroups.reset();
    return student;
}

} // namespace

class StudentInformationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void showsTheRows_data();
    void showsTheRows();
    void unreadableGroupShowsOnlyError_data();
    void unreadableGroupShowsOnlyError();
    void cancelKeepsTheStudent();
    void deletionReturnsToTheRoster();
    void failedDeletionKeepsTheConfirmation();
    void deletedStudentLeavesTheRoster();

private:
    void store(const StudentModel &student);
    void openStudent(const StudentModel &student);
    QStringList rowTexts() const;
    void pressDelete();
    QString alertTitle() const;
    void clickOnScrim();

    std::unique_ptr<UiHarness> m_ui;
};

void StudentInformationTest::init()
{
    m_ui = std::make_unique<UiHarness>();
    m_ui->seedAdministrator();
    // The row "Group: Lions A" depends on this record. Its level is Movers, yet a student without
    // a level must show "No level yet", so the level row follows the student and not the group.
    m_ui->backend().set(QStringLiteral("Group/group1"), {{QStringLiteral("id"), QStringLiteral("group1")},
                                                          {QStringLiteral("name"), QStringLiteral("Lions A")},
                                                          {QStringLiteral("level"), QStringLiteral("Movers")},
                                                          {QStringLiteral("sublevel"), QStringLiteral("2")}});
    m_ui->backend().set(QStringLiteral("Parent/parent1"), {{QStringLiteral("id"), QStringLiteral("parent1")},
                                                            {QStringLiteral("name"), QStringLiteral("Leila")}});
    QVERIFY(m_ui->startSignedIn());
}

void StudentInformationTest::cleanup()
{
    m_ui.reset();
}

void StudentInformationTest::store(const StudentModel &student)
{
    // The key carries the id, as in Student/student00000000000001, which is where the tests look
    // after a deletion. A record without an id would land under Student/noId.
    m_ui->backend().set(QStringLiteral("Student/") + student.id.value_or(QStringLiteral("noId")), student.toJson());
}

// The record need not be stored first: the tests for an unreadable group and for a failed deletion
// pass one that is not.
void StudentInformationTest::openStudent(const StudentModel &student)
{
    // The roster's place in the history; its own screen is not needed here.
    QVERIFY(openStudentPages(*m_ui, student));
}

// The result has six entries even when a row is missing: an empty string takes its place, so a
// comparison shows which row is absent and the others keep their positions.
QStringList StudentInformationTest::rowTexts() const
{
    QStringList texts;
    for (int row = 0; row < 6; ++row) {
        auto *line = m_ui->find<CustomInformationDisplay>(QStringLiteral("studentInformationRow_%1").arg(row));
        texts.append(line ? line->label() + QLatin1Char(' ') + line->value() : QString());
    }
    return texts;
}

// Ends with the confirmation on screen and nothing deleted yet; the caller picks Cancel or Delete.
// The waits leave time for the page to load and the dialog to open.
void StudentInformationTest::pressDelete()
{
    QTRY_VERIFY(m_ui->find(QStringLiteral("deleteStudentButton")));
    UiHarness::click(m_ui->find(QStringLiteral("deleteStudentButton")));
    QTRY_VERIFY(m_ui->find(QStringLiteral("alertTitle")));
}

// Gives an empty string while no dialog is found, so a polling comparison can run through the
// moment when one dialog gives way to the next.
QString StudentInformationTest::alertTitle() const
{
    auto *title = m_ui->find<QLabel>(QStringLiteral("alertTitle"));
    return title ? title->text() : QString();
}

void StudentInformationTest::clickOnScrim()
{
    // The dialog's parent takes the click at (5, 5), near its corner and clear of the dialog.
    // Events are processed afterwards so that a closing caused by the click would show in the next
    // check.
    QWidget *scrim = m_ui->top()->parentWidget();
    QTest::mouseClick(scrim, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
}

void StudentInformationTest::showsTheRows_data()
{
    QTest::addColumn<OptionalText>("level");
    QTest::addColumn<QString>("levelRow");
    QTest::newRow("with a level") << OptionalText(QStringLiteral("Movers")) << QStringLiteral("Level: Movers");
    QTest::newRow("without a level") << OptionalText() << QStringLiteral("Level: No level yet");
}

void StudentInformationTest::showsTheRows()
{
    QFETCH(OptionalText, level);
    QFETCH(QString, levelRow);
    StudentModel student = seededStudent();
    student.level = level;
    store(student);
    openStudent(student);
    QTRY_VERIFY(m_ui->find(QStringLiteral("studentDetails")));
    // An entry is label, space and value, in row order 0 to 5; only the fourth changes with the
    // data row.
    QCOMPARE(rowTexts(), (QStringList{QStringLiteral("Date Of Birth: 5 / 9 / 2014"),
                                      QStringLiteral("School: Olive Tree School"),
                                      QStringLiteral("School Level: 4th grade"), levelRow,
                                      QStringLiteral("Group: Lions A"),
                                      QStringLiteral("Join Date: Fri, 12/13/2024")}));
    QVERIFY(m_ui->textShown(QStringLiteral("Student's Information")));
    auto *remove = m_ui->find<CustomButton>(QStringLiteral("deleteStudentButton"));
    QVERIFY(remove);
    QCOMPARE(remove->size(), QSize(170, 50));
    // The edit button at the right of the heading opens the edit form.
    QVERIFY(m_ui->find(QStringLiteral("editStudentButton")));
    // Both data rows would write the same picture name, so only the one with a level is grabbed.
    if (level)
        m_ui->grabIfAsked(QStringLiteral("register_student_information"));
}

void StudentInformationTest::unreadableGroupShowsOnlyError_data()
{
    QTest::addColumn<OptionalText>("group");
    QTest::newRow("group not stored") << OptionalText(QStringLiteral("gone"));
    QTest::newRow("no group yet") << OptionalText();
}

// The student is handed over without being stored, and the failure comes from the group: an id
// that has no record, or no id at all. The error then takes the place of the details, and the
// delete button is not offered either.
void StudentInformationTest::unreadableGroupShowsOnlyError()
{
    QFETCH(OptionalText, group);
    StudentModel student = seededStudent();
    student.group = group;
    openStudent(student);
    QTRY_VERIFY(m_ui->textShown(QStringLiteral("Error")));
    QVERIFY(!m_ui->find(QStringLiteral("deleteStudentButton")));
    QVERIFY(!m_ui->find(QStringLiteral("studentDetails")));
}

void StudentInformationTest::cancelKeepsTheStudent()
{
    store(seededStudent());
    openStudent(seededStudent());
    pressDelete();
    QCOMPARE(alertTitle(), QStringLiteral("Deleting Student"));
    QCOMPARE(m_ui->find<QLabel>(QStringLiteral("alertText"))->text(),
             QStringLiteral("Are you sure you want to delete Sam?"));
    m_ui->grabIfAsked(QStringLiteral("register_delete_confirmation"));
    clickOnScrim();
    // A click beside the dialog must not count as Cancel; the question stays until a button is
    // pressed.
    QCOMPARE(alertTitle(), QStringLiteral("Deleting Student"));

    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Cancel")));
    QTRY_VERIFY(m_ui->find(QStringLiteral("studentInformationScreen")));
    QVERIFY(m_ui->backend().get(QStringLiteral("Student/student00000000000001")).has_value());
}

void StudentInformationTest::deletionReturnsToTheRoster()
{
    store(seededStudent());
    openStudent(seededStudent());
    pressDelete();
    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Delete")));
    QTRY_COMPARE(alertTitle(), QStringLiteral("Success"));
    QCOMPARE(m_ui->find<QLabel>(QStringLiteral("alertText"))->text(), QStringLiteral("Student Deleted Successfully"));
    // Roster, student screen, success dialog: the confirmation is closed.
    QCOMPARE(m_ui->navigator()->depth(), 4);
    QVERIFY(!m_ui->backend().get(QStringLiteral("Student/student00000000000001")).has_value());
    QVERIFY(m_ui->backend().get(QStringLiteral("Parent/parent1")).has_value());
    m_ui->grabIfAsked(QStringLiteral("register_delete_success"));
    clickOnScrim();
    QCOMPARE(alertTitle(), QStringLiteral("Success"));

    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Ok")));
    QTRY_COMPARE(m_ui->navigator()->top()->name, routes::studentLists());
    // Ok closes two entries at once, the dialog and the deleted student's screen, which leaves the
    // bottom screen and the roster: 4 becomes 2.
    QCOMPARE(m_ui->navigator()->depth(), 2);
}

void StudentInformationTest::failedDeletionKeepsTheConfirmation()
{
    StudentModel student = seededStudent();
    // Without an id there is no record to name for deletion, which brings about the failure while
    // the store itself works.
    student.id.reset();
    openStudent(student);
    pressDelete();
    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Delete")));
    QTRY_COMPARE(alertTitle(), QStringLiteral("Error"));
    QVERIFY(!m_ui->find<QLabel>(QStringLiteral("alertText"))->text().isEmpty());
    // Bottom screen, roster, student, confirmation and error make 5. Ok takes away the error
    // alone, which leaves the confirmation on top at 4, so the user can try again or cancel.
    QCOMPARE(m_ui->navigator()->depth(), 5);
    m_ui->grabIfAsked(QStringLiteral("register_delete_error"));
    clickOnScrim();
    QCOMPARE(alertTitle(), QStringLiteral("Error"));

    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Ok")));
    QTRY_COMPARE(alertTitle(), QStringLiteral("Deleting Student"));
    QCOMPARE(m_ui->navigator()->depth(), 4);
}

void StudentInformationTest::deletedStudentLeavesTheRoster()
{
    m_ui->backend().set(QStringLiteral("Session/s1"), {{QStringLiteral("id"), QStringLiteral("s1")},
                                                        {QStringLiteral("isCurrent"), true}});
    StudentModel nora = seededStudent();
    nora.id = QStringLiteral("student00000000000002");
    nora.name = QStringLiteral("Nora");
    store(seededStudent());
    store(nora);
    QVERIFY(m_ui->navigator()->pushNamed(routes::studentLists(), QVariantList{QStringLiteral("group1"), QStringLiteral("s1")}));
    // Finds the cards anew at each call, so the polling comparisons see the roster as it is after
    // the deletion and not the cards from before.
    const auto cards = [this] {
        QStringList names;
        for (QWidget *card : m_ui->findAll(QStringLiteral("studentCard")))
            names.append(qobject_cast<StudentsListCard *>(card)->studentText());
        return names;
    };
    QTRY_COMPARE(cards().size(), 2);
    const QList<QWidget *> shown = m_ui->findAll(QStringLiteral("studentCard"));
    QWidget *sam = *std::find_if(shown.cbegin(), shown.cend(), [](QWidget *card) {
        return qobject_cast<StudentsListCard *>(card)->studentText().contains(QStringLiteral("Sam"));
    });
    UiHarness::click(sam);
    QTRY_VERIFY(m_ui->find(QStringLiteral("studentsInformationView")));
    pressDelete();
    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Delete")));
    QTRY_COMPARE(alertTitle(), QStringLiteral("Success"));
    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Ok")));

    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("studentsList"));
    QTRY_COMPARE(cards().size(), 1);
    QVERIFY(cards().first().contains(QStringLiteral("Nora")));
    QVERIFY(m_ui->backend().get(QStringLiteral("Parent/parent1")).has_value());
}

QTEST_MAIN(StudentInformationTest)
#include "tst_student_information.moc"
