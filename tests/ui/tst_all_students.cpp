/*
 * Tests the picker sheet that moves a student into the group whose roster opened it. A test seeds
 * a small school, goes through the signed-in window to the roster of g1 and its add button, then
 * picks a row by mouse, keyboard or accessible press. The outcome is read from two sides: the
 * window, where the sheet closes and the roster is on top again, and the stored Student documents,
 * where the group and its history change. Picks that cannot go through and changes to the store
 * while the sheet is open are covered too.
 */
#include "components/all_students.h"
#include "components/all_students_model.h"
#include "toolkit/palette.h"
#include "toolkit/snack_bar.h"
#include "views/students_list.h"
#include "harness/ui_harness.h"
#include "support/small_school.h"

#include <QAccessible>
#include <QListView>
#include <QtTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

class AllStudentsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_ui = std::make_unique<UiHarness>(); }
    void cleanup() { m_ui.reset(); }

    void listsEveryStudentWithGroupNote();
    void pickMovesStudentAndKeepsHistory_data();
    void pickMovesStudentAndKeepsHistory();
    void keyOrAccessiblePressPicksRow_data();
    void keyOrAccessiblePressPicksRow();
    void listFollowsStoreWhileOpen();
    void heldRowPicksItsOwnStudentAfterTheListChanged();
    void unreadableStudentKeepsSheetOpen();
    void failedMoveIsShownByRosterAfterSheetCloses();

private:
    void seedSchool();
    void seedStudent(const QString &documentId, const DocumentData &fields);
    AllStudents *openPicker();
    int rowOf(const QString &studentId) const;
    void clickRow(int row) const;
    void letPendingWorkEnd() const;
    QList<QVariant> historyOf(const QString &studentId) const;

    std::unique_ptr<UiHarness> m_ui;
    // Both pointers turn null when their widget is destroyed; the tests wait on !m_picker to learn
    // that the sheet has closed.
    QPointer<AllStudents> m_picker;
    QPointer<StudentsList> m_roster;
};

// Gives the student a level, a school and the parent p1; an entry in `fields` replaces a default
// of the same key. Storing an identifier again rewrites that student, which is how a test changes
// one while the list is open.
void AllStudentsTest::seedStudent(const QString &documentId, const DocumentData &fields)
{
    DocumentData data{{u"level"_s, u"KET"_s}, {u"school"_s, u"Ibn Khaldoun"_s}};
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        data.insert(it.key(), it.value());
    SmallSchool(m_ui->backend()).student(documentId, u"p1"_s, data);
}

// Four students cover the kinds of group value: empty (sE), null (sN), another group (sH in g2)
// and the target group itself (sS in g1). Only sH starts with a history. Must run before
// openPicker(), which needs the administrator and the group.
void AllStudentsTest::seedSchool()
{
    m_ui->seedAdministrator();
    SmallSchool(m_ui->backend())
        .session(u"s1"_s, true)
        .group(u"g1"_s, u"Group 1"_s, u"s1"_s, u"KET"_s, u"1"_s)
        .parent(u"p1"_s, u"Nadia"_s, u"Saidi"_s, u"0550111111"_s);
    seedStudent(u"sE"_s, {{u"name"_s, u"Emna"_s}, {u"familyName"_s, u"Benali"_s}, {u"group"_s, u""_s}});
    seedStudent(u"sH"_s, {{u"name"_s, u"Hichem"_s}, {u"familyName"_s, u"Haddad"_s}, {u"group"_s, u"g2"_s},
                          {u"oldGroups"_s, QVariantList{u"g0"_s}}});
    seedStudent(u"sN"_s, {{u"name"_s, u"Nour"_s}, {u"familyName"_s, u"Amrani"_s}, {u"group"_s, QVariant()},
                          {u"oldGroups"_s, QVariant()}});
    seedStudent(u"sS"_s, {{u"name"_s, u"Sami"_s}, {u"familyName"_s, u"Saidi"_s}, {u"group"_s, u"g1"_s}});
}

// Expects seedSchool() to have run. Signs in, opens the roster of Group 1, clicks its add button
// and returns the sheet once its list is visible, or nullptr. m_roster is kept so that tests can
// check what is on top after the sheet closes.
AllStudents *AllStudentsTest::openPicker()
{
    if (!m_ui->startSignedIn())
        return nullptr;
    m_roster = m_ui->openRoster(u"KET"_s, 1, u"Group 1"_s);
    if (!m_roster)
        return nullptr;
    UiHarness::waitFor([this] { return m_ui->find(u"addStudentButton"_s) != nullptr; });
    UiHarness::click(m_ui->find(u"addStudentButton"_s));
    // Read straight after the click: the sheet must be the top route by the time the click
    // returns.
    m_picker = qobject_cast<AllStudents *>(m_ui->top());
    if (!m_picker || !UiHarness::waitFor([this] { return m_picker->list()->isVisible(); }))
        return nullptr;
    return m_picker;
}

// Compares the identifier the model reports, not the document's name, and gives -1 when no row
// matches. Rows shift as the list changes, so a number holds only until the next change.
int AllStudentsTest::rowOf(const QString &studentId) const
{
    const AllStudentsModel *model = m_picker->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row).data(AllStudentsModel::StudentIdRole).toString() == studentId)
            return row;
    }
    return -1;
}

void AllStudentsTest::clickRow(int row) const
{
    QListView *list = m_picker->list();
    const QModelIndex index = m_picker->model()->index(row);
    // Scrolled first, since visualRect() depends on the scroll position; its coordinates are the
    // viewport's, so the click goes there too.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

// For checks that nothing happened, where there is no condition to wait for. Each round lets the
// backend finish and then delivers the waiting events; work those events start is caught by the
// next round.
void AllStudentsTest::letPendingWorkEnd() const
{
    for (int round = 0; round < 3; ++round) {
        m_ui->backend().app().waitForIdle();
        QCoreApplication::processEvents();
    }
}

QList<QVariant> AllStudentsTest::historyOf(const QString &studentId) const
{
    return m_ui->backend().get(u"Student/"_s + studentId)->data.value(u"oldGroups"_s).toList();
}

void AllStudentsTest::listsEveryStudentWithGroupNote()
{
    seedSchool();
    QVERIFY(openPicker());
    QCOMPARE(m_picker->groupId(), u"g1"_s);
    QCOMPARE(m_picker->list()->accessibleName().isEmpty(), false);
    const AllStudentsModel *model = m_picker->model();
    QTRY_COMPARE(model->rowCount(), 4);
    const QStringList names{u"Benali Emna"_s, u"Haddad Hichem"_s, u"Amrani Nour"_s, u"Saidi Sami"_s};
    // Both the empty and the null group read "No Group"; sH counts as enrolled by the group it
    // names, though seedSchool() stores no g2.
    const QStringList notes{u"No Group"_s, u"Enrolled"_s, u"No Group"_s, u"Enrolled"_s};
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(model->index(row).data().toString(), names[row]);
        QCOMPARE(model->index(row).data(AllStudentsModel::GroupNoteRole).toString(), notes[row]);
        QCOMPARE(model->index(row).data(Qt::AccessibleTextRole).toString(), names[row] + u", "_s + notes[row]);
    }
    m_ui->grabIfAsked(u"picker_sheet"_s);
}

void AllStudentsTest::pickMovesStudentAndKeepsHistory_data()
{
    // The expected history is the earlier one with the group just left added at the end, whatever
    // that was: sH goes from [g0] in g2 to [g0, g2], a null group adds a null entry, and sS,
    // picked into its own g1, still gains g1.
    QTest::addColumn<QString>("studentId");
    QTest::addColumn<QVariantList>("history");
    QTest::newRow("null group") << u"sN"_s << QVariantList{QVariant()};
    QTest::newRow("empty group") << u"sE"_s << QVariantList{u""_s};
    QTest::newRow("same group") << u"sS"_s << QVariantList{u"g1"_s};
    QTest::newRow("earlier history") << u"sH"_s << QVariantList{u"g0"_s, u"g2"_s};
}

void AllStudentsTest::pickMovesStudentAndKeepsHistory()
{
    QFETCH(QString, studentId);
    QFETCH(QVariantList, history);
    seedSchool();
    QVERIFY(openPicker());
    const DocumentData before = m_ui->backend().get(u"Student/"_s + studentId)->data;

    clickRow(rowOf(studentId));
    QTRY_VERIFY(!m_picker);
    QCOMPARE(m_ui->top(), m_roster.data());
    QTRY_COMPARE(m_ui->backend().get(u"Student/"_s + studentId)->data.value(u"group"_s), QVariant(u"g1"_s));
    // Waited on too: placed in the group it was in, the group does not change.
    QTRY_COMPARE(historyOf(studentId), history);
    DocumentData after = m_ui->backend().get(u"Student/"_s + studentId)->data;
    after.remove(u"group"_s);
    after.remove(u"oldGroups"_s);
    DocumentData unchanged = before;
    unchanged.remove(u"group"_s);
    unchanged.remove(u"oldGroups"_s);
    QCOMPARE(after, unchanged);
    QCOMPARE(m_ui->backend().get(u"Group/g1"_s)->data.value(u"teacher"_s), QVariant(u""_s));
}

void AllStudentsTest::keyOrAccessiblePressPicksRow_data()
{
    // 0: the row's accessible "Press", as a screen reader does it, on a row the keyboard is not on.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("studentId");
    // Rows follow the seeded identifiers: sE 0, sH 1, sN 2, sS 3.
    QTest::newRow("Enter on the second row") << int(Qt::Key_Return) << 1 << u"sH"_s;
    QTest::newRow("Space on the third row") << int(Qt::Key_Space) << 2 << u"sN"_s;
    QTest::newRow("accessible Press of the third row") << 0 << 2 << u"sN"_s;
    QTest::newRow("accessible Press of the last row") << 0 << 3 << u"sS"_s;
}

void AllStudentsTest::keyOrAccessiblePressPicksRow()
{
    QFETCH(int, key);
    QFETCH(int, row);
    QFETCH(QString, studentId);
    seedSchool();
    QVERIFY(openPicker());
    QListView *list = m_picker->list();
    QTRY_VERIFY(list->hasFocus());
    QTRY_COMPARE(m_picker->model()->rowCount(), 4);
    QCOMPARE(list->currentIndex().row(), 0);
    // The list starts with row 0 current, so `row` presses of Down reach the wanted one: two for
    // sN.
    if (key != 0) {
        for (int i = 0; i < row; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key(key));
    } else {
        // No key is sent here, so the current row stays 0 and the press has to act on the child it
        // was asked of.
        QAccessibleInterface *rows = QAccessible::queryAccessibleInterface(list);
        QCOMPARE(rows->role(), QAccessible::List);
        QCOMPARE(rows->childCount(), 4);
        QAccessibleInterface *student = rows->child(row);
        QCOMPARE(student->role(), QAccessible::ListItem);
        QCOMPARE(student->parent(), rows);
        QCOMPARE(rows->indexOfChild(student), row);
        QCOMPARE(student->text(QAccessible::Name),
                 m_picker->model()->index(row).data(Qt::AccessibleTextRole).toString());
        QVERIFY(student->actionInterface());
        QVERIFY(student->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        student->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }

    QTRY_VERIFY(!m_picker);
    QTRY_COMPARE(m_ui->backend().get(u"Student/"_s + studentId)->data.value(u"group"_s), QVariant(u"g1"_s));
    QCOMPARE(m_ui->backend().get(u"Student/sE"_s)->data.value(u"group"_s), QVariant(u""_s));
}

void AllStudentsTest::listFollowsStoreWhileOpen()
{
    seedSchool();
    QVERIFY(openPicker());
    const AllStudentsModel *model = m_picker->model();
    QTRY_COMPARE(model->rowCount(), 4);

    // sA sorts ahead of sE and so arrives at row 0.
    seedStudent(u"sA"_s, {{u"name"_s, u"Adam"_s}, {u"familyName"_s, u"Zitouni"_s}});
    QTRY_COMPARE(model->rowCount(), 5);
    QCOMPARE(model->index(0).data().toString(), u"Zitouni Adam"_s);
    QCOMPARE(model->index(0).data(AllStudentsModel::GroupNoteRole).toString(), u"No Group"_s);

    seedStudent(u"sN"_s, {{u"name"_s, u"Nour"_s}, {u"familyName"_s, u"Amrani"_s}, {u"group"_s, u"g7"_s}});
    QTRY_COMPARE(model->index(rowOf(u"sN"_s)).data(AllStudentsModel::GroupNoteRole).toString(), u"Enrolled"_s);
    QCOMPARE(m_ui->top(), m_picker.data());
}

// A screen reader keeps the row it is on while the list changes around it. The picker
// reads its list anew on every change, so the row it held is gone: it answers for no
// student and its "Press" picks none, where it used to pick the student that took its
// place. The row asked for again names and picks the right one.
void AllStudentsTest::heldRowPicksItsOwnStudentAfterTheListChanged()
{
    seedSchool();
    QVERIFY(openPicker());
    QTRY_COMPARE(m_picker->model()->rowCount(), 4);
    QAccessibleInterface *rows = QAccessible::queryAccessibleInterface(m_picker->list());
    const int row = rowOf(u"sN"_s);
    QAccessibleInterface *held = rows->child(row);
    const QString name = held->text(QAccessible::Name);
    QVERIFY(name.startsWith(u"Amrani Nour"_s));

    seedStudent(u"sA"_s, {{u"name"_s, u"Adam"_s}, {u"familyName"_s, u"Zitouni"_s}});
    QTRY_COMPARE(m_picker->model()->rowCount(), 5);
    // sN goes from row 2 to row 3 because sA came in at row 0.
    QCOMPARE(rowOf(u"sN"_s), row + 1);
    QVERIFY(!held->isValid());
    QVERIFY(held->text(QAccessible::Name).isEmpty());
    QVERIFY(held->actionInterface()->actionNames().isEmpty());
    QCOMPARE(rows->indexOfChild(held), -1);
    // Must do nothing, and nothing signals that, hence the wait for pending work before the
    // checks.
    held->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    letPendingWorkEnd();
    QCOMPARE(m_ui->top(), m_picker.data());
    for (const QString &id : {u"sE"_s, u"sH"_s, u"sN"_s, u"sS"_s, u"sA"_s})
        QVERIFY2(m_ui->backend().get(u"Student/"_s + id)->data.value(u"group"_s) != QVariant(u"g1"_s) || id == u"sS",
                 qPrintable(id));

    QAccessibleInterface *again = rows->child(row + 1);
    QCOMPARE(again->text(QAccessible::Name), name);
    again->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!m_picker);
    QTRY_COMPARE(m_ui->backend().get(u"Student/sN"_s)->data.value(u"group"_s), QVariant(u"g1"_s));
    // sH moved into row 2, the held row's old place, so a press that went by row number would have
    // moved it.
    QCOMPARE(m_ui->backend().get(u"Student/sH"_s)->data.value(u"group"_s), QVariant(u"g2"_s));
}

void AllStudentsTest::unreadableStudentKeepsSheetOpen()
{
    seedSchool();
    // A record without its identifier cannot be read again.
    seedStudent(u"sQ"_s, {{u"id"_s, QVariant()}, {u"name"_s, u"Qamar"_s}, {u"familyName"_s, u"Lounis"_s}});
    QVERIFY(openPicker());
    QTRY_COMPARE(m_picker->model()->rowCount(), 5);
    const DocumentData before = m_ui->backend().get(u"Student/sQ"_s)->data;

    // The null identifier reaches the model as an empty string, so an empty search text finds sQ's
    // row.
    clickRow(rowOf(QString()));
    letPendingWorkEnd();
    QVERIFY(m_picker);
    QCOMPARE(m_ui->top(), m_picker.data());
    QCOMPARE(m_ui->backend().get(u"Student/sQ"_s)->data, before);

    // The sheet still works.
    clickRow(rowOf(u"sE"_s));
    QTRY_VERIFY(!m_picker);
    QTRY_COMPARE(m_ui->backend().get(u"Student/sE"_s)->data.value(u"group"_s), QVariant(u"g1"_s));
}

void AllStudentsTest::failedMoveIsShownByRosterAfterSheetCloses()
{
    seedSchool();
    // The record names a document that does not exist, so the move cannot be written.
    seedStudent(u"sG"_s, {{u"id"_s, u"sGone"_s}, {u"name"_s, u"Ghani"_s}, {u"familyName"_s, u"Mebarki"_s}});
    QVERIFY(openPicker());
    QTRY_COMPARE(m_picker->model()->rowCount(), 5);
    const DocumentData before = m_ui->backend().get(u"Student/sG"_s)->data;

    // The model reports the record's own id field, so the row of document sG is found as sGone.
    clickRow(rowOf(u"sGone"_s));
    // The sheet closes even though the move fails, so the error has to appear elsewhere in the
    // window, in a snack bar.
    QTRY_VERIFY(!m_picker);
    QWidget *window = m_ui->window();
    QTRY_VERIFY(window->findChild<SnackBar *>(u"snackBar"_s));
    const SnackBar *bar = window->findChild<SnackBar *>(u"snackBar"_s);
    QVERIFY2(bar->text().startsWith(u"Error: "_s), qPrintable(bar->text()));
    QCOMPARE(bar->background(), palette::errorRed());
    // The failed move must leave sG as it was and must not create sGone.
    QCOMPARE(m_ui->backend().get(u"Student/sG"_s)->data, before);
    QVERIFY(!m_ui->backend().get(u"Student/sGone"_s));
    QCOMPARE(m_ui->top(), m_roster.data());
}

QTEST_MAIN(AllStudentsTest)
#include "tst_all_students.moc"
