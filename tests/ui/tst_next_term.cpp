// "Prepare the Next Term" through the real window on a small school: the preview, staff's
// edits by keyboard and by accessible actions, the rollover, the undo offer, the undo,
// and what the pages say when something changed elsewhere.

#include "components/add_new_session_next_term.h"
#include "const/custom_text.h"
#include "const/load_state_view.h"
#include "core/clock.h"
#include "harness/ui_harness.h"
#include "support/small_school.h"
#include "toolkit/drop_down.h"
#include "views/next_term_view.h"
#include "views/next_term_view_editor.h"
#include "views/next_term_view_tree_model.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTreeView>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

namespace {

using Snapshot = QMap<QString, DocumentData>;

QString textOf(const QModelIndex &index)
{
    return index.data(Qt::DisplayRole).toString();
}

// Chooses the drop-down's entry through its accessible "Press", as a screen reader does.
bool pressEntry(QComboBox *box, const QString &entry)
{
    // The first child of the combo box's accessible interface is taken as the list of its entries.
    // When there is no such child, the loop condition fails at once and the function returns
    // false.
    QAccessibleInterface *entries = QAccessible::queryAccessibleInterface(box)->child(0);
    for (int i = 0; entries && i < entries->childCount(); ++i) {
        QAccessibleInterface *item = entries->child(i);
        // The name must match in full, and the first match wins. The result of doAction is not
        // looked at, so true means that the press was sent; the callers then compare the row's
        // text to see that the choice took effect.
        if (item->text(QAccessible::Name) == entry && item->actionInterface()) {
            item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            return true;
        }
    }
    return false;
}

// The row of the list named `name` chosen through its accessible "Toggle".
bool toggleRow(QTreeView *tree, const QString &name)
{
    // Rows are found by their complete accessible name, which includes the outcome shown for the
    // student. A caller therefore also checks what the list announces at that moment, not just
    // that the student is listed.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(tree);
    for (int i = 0; list && i < list->childCount(); ++i) {
        QAccessibleInterface *row = list->child(i);
        // A child with the right name but without a toggle action is passed over and the search
        // goes on, so true means that a row was found which offers the action.
        if (row && row->text(QAccessible::Name) == name && row->actionInterface()
            && row->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction())) {
            row->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            return true;
        }
    }
    // False also means "not yet": a caller can poll until the rows are laid out. QTRY_VERIFY may
    // evaluate its expression again after it was true, so the toggle has to leave the row current
    // when it is sent more than once.
    return false;
}

} // namespace

// Drives one window per test through a chain of helpers: openPanel signs in and reaches the
// session page, openPreview goes on from there to the preview, and rollOver confirms it. The
// helpers report failure by a null pointer or false, because a QVERIFY inside them would only
// leave the helper; the tests check each result themselves.
class NextTermTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void previewEditsRolloverAndUndo();
    void previewFollowsChangesMadeElsewhere();
    void undoRefusedAfterAChangeSaysWhatAndOffersTheBackup();

private:
    AddNewSessionNextTerm *openPanel();
    NextTermView *openPreview();
    bool rollOver(NextTermView *view);
    Snapshot snapshot();
    QString alertTitle() const;
    // Reads the store, not the window. The result of get() is dereferenced without a check, so the
    // id must be that of a stored student.
    DocumentData student(const QString &id) { return m_ui->backend().get(u"Student/"_s + id)->data; }

    std::unique_ptr<UiHarness> m_ui;
    // Set once sign-in has succeeded. A test calls openPanel again after the rollover, and the
    // second call must not sign in anew.
    bool m_started = false;
};

// Qt Test runs this before each test function, so every test gets its own school and may change it
// freely.
void NextTermTest::init()
{
    // 20 June 2026 lies inside the term stored below, which ends on 30 June, so the rollover is
    // prepared while that term still runs. The clock is fixed before the harness exists, so the
    // window is built under the fixed date.
    Clock::setFixed(QDateTime(QDate(2026, 6, 20), QTime(10, 0)));
    m_ui = std::make_unique<UiHarness>();
    m_started = false;
    // Lea and Sami are in Starters 1, Ines is in Starters 2, so by default the groups move up to
    // Starters 2 and Starters 3. Both groups belong to t1; t2 teaches nothing, so finding t2 on a
    // new group later can only come from the edit made in the test.
    SmallSchool(m_ui->backend())
        .session(u"now"_s, true, {{u"startDate"_s, u"2025-09-15"_s}, {u"endDate"_s, u"2026-06-30"_s}})
        .teacher(u"t1"_s, u"Nadia"_s, u"Haddad"_s)
        .teacher(u"t2"_s, u"Karim"_s, u"Larbi"_s)
        .group(u"g1"_s, u"Group 1"_s, u"now"_s, u"Starters"_s, u"1"_s, u"t1"_s)
        .group(u"g2"_s, u"Group 1"_s, u"now"_s, u"Starters"_s, u"2"_s, u"t1"_s)
        .parent(u"p1"_s, u"Amel"_s, u"Benali"_s, u"0555"_s)
        .student(u"st1"_s, u"p1"_s, {{u"name"_s, u"Lea"_s}, {u"familyName"_s, u"Benali"_s}, {u"group"_s, u"g1"_s}})
        .student(u"st2"_s, u"p1"_s, {{u"name"_s, u"Sami"_s}, {u"familyName"_s, u"Benali"_s}, {u"group"_s, u"g1"_s}})
        .student(u"st3"_s, u"p1"_s, {{u"name"_s, u"Ines"_s}, {u"familyName"_s, u"Benali"_s}, {u"group"_s, u"g2"_s}});
    m_ui->seedAdministrator();
}

void NextTermTest::cleanup()
{
    // The harness goes first, while the clock is still fixed; the window and its store are gone
    // before the date is released for the next test.
    m_ui.reset();
    Clock::setFixed(std::nullopt);
}

// Maps document paths to their data, so that two snapshots compare equal whatever order the store
// lists them in. A document added or removed in these three collections also makes them differ;
// changes in other collections go unnoticed.
Snapshot NextTermTest::snapshot()
{
    Snapshot all;
    for (const QString &collection : {u"Student"_s, u"Group"_s, u"Session"_s})
        for (const Document &document : m_ui->backend().all(collection))
            all.insert(document.path, document.data);
    return all;
}

// Gives an empty string while no alert is open, so it can be polled before the alert appears.
QString NextTermTest::alertTitle() const
{
    auto *title = m_ui->find<QLabel>(u"alertTitle"_s);
    return title ? title->text() : QString();
}

AddNewSessionNextTerm *NextTermTest::openPanel()
{
    // The assignment inside the condition signs in on the first call and remembers the result.
    // After a failure m_started stays false and the panel is not looked for.
    if (!m_started && !(m_started = m_ui->startSignedIn()))
        return nullptr;
    // Going back to the first page and to the first side bar entry lets the helper start from
    // whatever page the test has reached.
    m_ui->navigator()->popToFirst();
    m_ui->click(u"sideBarItem_0"_s);
    // The tile is clicked again on each poll until the session page is on top, so a click that
    // came too early does no harm. The wait then lasts until the status text is no longer its
    // "Reading" placeholder, because the buttons are of use only after the terms are read.
    if (!UiHarness::waitFor([this] {
            if (m_ui->topName() != u"addNewSession"_s)
                m_ui->click(u"tileSession"_s);
            return m_ui->find(u"nextTermStatus"_s)
                && m_ui->find<CustomText>(u"nextTermStatus"_s)->text() != u"Reading the terms…"_s;
        }))
        return nullptr;
    return m_ui->find<AddNewSessionNextTerm>(u"nextTermEntry"_s);
}

NextTermView *NextTermTest::openPreview()
{
    if (!openPanel())
        return nullptr;
    // A disabled button counts as a failure here, since clicking it would open nothing and the
    // wait below would just run out.
    QAbstractButton *prepare = m_ui->find<QAbstractButton>(u"prepareNextTermButton"_s);
    if (!prepare || !prepare->isEnabled())
        return nullptr;
    UiHarness::click(prepare);
    NextTermView *view = nullptr;
    // The cast gives null as long as another page is on top, which lets the same condition cover
    // both the page change and the loading of its content.
    UiHarness::waitFor([&] {
        view = qobject_cast<NextTermView *>(m_ui->top());
        return view && view->state()->state() == LoadStateView::State::Content;
    });
    return view;
}

// Returns with the success alert still open: the caller can read the backup's path from it, and
// has to press "Ok" before going on. False means that the question did not open, did not start on
// Cancel, or that the alert did not come.
bool NextTermTest::rollOver(NextTermView *view)
{
    UiHarness::click(view->findChild<QWidget *>(u"openNextTermButton"_s));
    if (!UiHarness::waitFor([this] { return m_ui->find(u"confirmNextTermButton"_s) != nullptr; }))
        return false;
    // The question opens on the safe choice.
    if (QApplication::focusWidget() != m_ui->find(u"cancelNextTermButton"_s))
        return false;
    UiHarness::click(m_ui->find(u"confirmNextTermButton"_s));
    return UiHarness::waitFor([this] { return alertTitle() == u"Next Term Opened"_s; });
}

void NextTermTest::previewEditsRolloverAndUndo()
{
    // Taken before the sign-in and the first click, so the comparison after the undo covers
    // everything the test has done in between.
    const Snapshot before = snapshot();
    NextTermView *view = openPreview();
    QVERIFY(view);
    QTreeView *thisTerm = view->currentTree();
    // Top-level rows are groups and their children are students, so the two rows stand for g1 and
    // g2.
    QCOMPARE(thisTerm->model()->rowCount(), 2);
    QCOMPARE(textOf(thisTerm->model()->index(0, 0)),
             u"Starters 1 – Group 1 · Haddad Nadia · 2 students → Starters 2 – Group 1"_s);
    QVERIFY(view->findChild<CustomText *>(u"nextTermSummary"_s)->text().contains(
        u"The term 2025-09-15 – 2026-06-30 ends. In the next one: 2 groups created; 3 students move"_s));
    // The new term starts the day after this one ends.
    QCOMPARE(view->findChild<CustomText *>(u"startDateText"_s)->text(), u"2026-07-01"_s);

    // By keyboard: the first group opened, its first student, moved into the group
    // that comes from Starters 2.
    thisTerm->setFocus();
    // Home makes the first group current, Right expands it and Down steps to its first child. The
    // id is compared next, since everything that follows edits the current row.
    QTest::keyClick(thisTerm, Qt::Key_Home);
    QTest::keyClick(thisTerm, Qt::Key_Right);
    QTest::keyClick(thisTerm, Qt::Key_Down);
    QCOMPARE(thisTerm->currentIndex().data(NextTermViewTreeModel::IdRole).toString(), u"st1"_s);
    NextTermViewEditor *editor = view->editor();
    QCOMPARE(view->findChild<CustomText *>(u"editedStudent"_s)->text(), u"Student: Lea Benali, Starters 1 – Group 1"_s);
    // Starters 3 – Group 1 is what g2 becomes. Lea thus skips a sub-level and will share a group
    // with Ines.
    QVERIFY(UiHarness::choose(editor->moveBox(), u"Starters 3 – Group 1"_s));
    QCOMPARE(textOf(thisTerm->currentIndex()), u"Lea Benali — moves to Starters 3 – Group 1"_s);

    // By accessible actions, as a screen reader does: the next student, who leaves the school.
    // (once the list has laid out its rows again, as it has by the time anyone reads them)
    QTRY_VERIFY(toggleRow(thisTerm, u"Sami Benali — moves up to Starters 2 – Group 1"_s));
    // The accessible toggle must also make the row current, because the editor works on the
    // current student.
    QCOMPARE(thisTerm->currentIndex().data(NextTermViewTreeModel::IdRole).toString(), u"st2"_s);
    QCOMPARE(view->findChild<CustomText *>(u"editedStudent"_s)->text(), u"Student: Sami Benali, Starters 1 – Group 1"_s);
    QVERIFY(pressEntry(editor->proposalBox(), u"Leave the school"_s));
    QCOMPARE(textOf(thisTerm->currentIndex()), u"Sami Benali — leaves the school"_s);

    // The teacher of the group Starters 3 – Group 1, chosen in the next term's list.
    QTreeView *nextTerm = view->nextTree();
    const QModelIndex starters3 = nextTerm->model()->index(1, 0);
    // The two students are Lea, moved here by hand, and Ines, who moves up by default. Starters 2
    // has lost Lea and Sami, so its row stays in the list but is marked as not created.
    QVERIFY(textOf(starters3).startsWith(u"Starters 3 – Group 1 · Haddad Nadia · 2 students"_s));
    QVERIFY(textOf(nextTerm->model()->index(0, 0)).endsWith(u"not created: no students"_s));
    nextTerm->setFocus();
    nextTerm->selectionModel()->setCurrentIndex(starters3, QItemSelectionModel::ClearAndSelect);
    QVERIFY(UiHarness::choose(editor->teacherBox(), u"Larbi Karim"_s));
    // The index is asked for anew, since a plain QModelIndex is not meant to be kept across
    // changes to its model.
    QVERIFY(textOf(nextTerm->model()->index(1, 0)).startsWith(u"Starters 3 – Group 1 · Larbi Karim"_s));
    // The edits turn 2 groups and 3 moving students into 1 group, Lea and Ines moving, and Sami
    // leaving; the three outcomes still add up to the 3 students.
    QVERIFY2(view->findChild<CustomText *>(u"nextTermSummary"_s)->text().contains(
                 u"1 group created; 2 students move, 0 students stay at their sub-level and 1 student leave"_s),
             qPrintable(view->findChild<CustomText *>(u"nextTermSummary"_s)->text()));

    QVERIFY(rollOver(view));
    QVERIFY(m_ui->find<QLabel>(u"alertText"_s)->text().contains(u"/backups/before-rollover-"_s));
    // The new group's id is not known beforehand, so it is read from Lea's document. Ines must
    // carry the same id, and the new term is reached through that group's sessionId.
    const QString newGroup = student(u"st1"_s).value(u"group"_s).toString();
    QCOMPARE(student(u"st3"_s).value(u"group"_s).toString(), newGroup);
    const DocumentData group = m_ui->backend().get(u"Group/"_s + newGroup)->data;
    QCOMPARE(group.value(u"teacher"_s), QVariant(u"t2"_s));
    QCOMPARE(group.value(u"sublevel"_s), QVariant(u"3"_s));
    // Leaving stores an empty string as the group; a field that was removed would not compare
    // equal to it. The former group is kept in oldGroups.
    QCOMPARE(student(u"st2"_s).value(u"group"_s), QVariant(QString()));
    QCOMPARE(student(u"st2"_s).value(u"oldGroups"_s), QVariant(QVariantList{u"g1"_s}));
    const DocumentData next = m_ui->backend().get(u"Session/"_s + group.value(u"sessionId"_s).toString())->data;
    QCOMPARE(next.value(u"startDate"_s), QVariant(u"2026-07-01"_s));
    QCOMPARE(next.value(u"isCurrent"_s), QVariant(true));
    QCOMPARE(m_ui->backend().get(u"Session/now"_s)->data.value(u"isCurrent"_s), QVariant(false));

    // "Ok" closes the page; the panel offers the undo.
    UiHarness::click(m_ui->find(u"alertButton_Ok"_s));
    QTRY_COMPARE(m_ui->navigator()->depth(), 1);
    AddNewSessionNextTerm *panel = openPanel();
    QVERIFY(panel);
    QTRY_VERIFY(m_ui->find(u"undoRolloverButton"_s));
    QVERIFY(m_ui->find<CustomText>(u"nextTermStatus"_s)->text().contains(u"can be undone"_s));
    UiHarness::click(m_ui->find(u"undoRolloverButton"_s));
    QTRY_VERIFY(m_ui->find(u"confirmUndoButton"_s));
    QCOMPARE(QApplication::focusWidget(), m_ui->find(u"cancelUndoButton"_s));
    UiHarness::click(m_ui->find(u"confirmUndoButton"_s));
    QTRY_COMPARE(alertTitle(), u"Rollover Undone"_s);
    // For this to hold, the undo has to remove the new group and the new term, as well as put back
    // the students' fields and the old term's isCurrent.
    QCOMPARE(snapshot(), before);
    UiHarness::click(m_ui->find(u"alertButton_Ok"_s));
    QTRY_VERIFY(!m_ui->find(u"undoRolloverButton"_s));
}

void NextTermTest::previewFollowsChangesMadeElsewhere()
{
    NextTermView *view = openPreview();
    QVERIFY(view);
    QTreeView *thisTerm = view->currentTree();
    thisTerm->setFocus();
    // Second child of the first group, which is Sami (st2), as the check of the proposal further
    // down confirms.
    thisTerm->selectionModel()->setCurrentIndex(thisTerm->model()->index(1, 0, thisTerm->model()->index(0, 0)),
                                                QItemSelectionModel::ClearAndSelect);
    QVERIFY(pressEntry(view->editor()->proposalBox(), u"Leave the school"_s));
    // Expanded on purpose, so that the later check shows whether the refresh keeps the open groups
    // open.
    thisTerm->setExpanded(thisTerm->model()->index(0, 0), true);

    // Another program puts a new student into Starters 1: listed, with Sami still leaving.
    QVERIFY(m_ui->setInAnotherProcess(u"Student/st9"_s, {{u"id"_s, u"st9"_s}, {u"name"_s, u"Nour"_s},
                                                        {u"familyName"_s, u"Saidi"_s}, {u"group"_s, u"g1"_s}}));
    // Polled, because the change arrives from another process. Lea, Sami and the new student make
    // 3. The checks after it go by id, not by row, since rows may shift when a student is added.
    QTRY_COMPARE(thisTerm->model()->rowCount(thisTerm->model()->index(0, 0)), 3);
    QCOMPARE(view->plan().proposalOf(u"st2"_s), NextTermPlan::Proposal::Leave);
    QCOMPARE(thisTerm->currentIndex().data(NextTermViewTreeModel::IdRole).toString(), u"st2"_s);
    QVERIFY(thisTerm->isExpanded(thisTerm->model()->index(0, 0)));
    QVERIFY(!view->findChild<CustomText *>(u"nextTermNotice"_s)->isVisible());

    // The term ended elsewhere: the page says there is nothing to carry forward.
    QVERIFY(m_ui->setInAnotherProcess(u"Session/now"_s, {{u"id"_s, u"now"_s}, {u"isCurrent"_s, false}}));
    QTRY_COMPARE(view->state()->state(), LoadStateView::State::Message);
    QVERIFY(UiHarness::stateMessage(view->state()).startsWith(u"No term is current"_s));
}

void NextTermTest::undoRefusedAfterAChangeSaysWhatAndOffersTheBackup()
{
    NextTermView *view = openPreview();
    QVERIFY(view);
    QVERIFY(rollOver(view));
    UiHarness::click(m_ui->find(u"alertButton_Ok"_s));
    QTRY_COMPARE(m_ui->navigator()->depth(), 1);
    QVERIFY(openPanel());
    QTRY_VERIFY(m_ui->find(u"undoRolloverButton"_s));
    // Read now, while the undo is still on offer, to compare with the file named in both messages
    // below.
    const QString backup = m_ui->find<AddNewSessionNextTerm>(u"nextTermEntry"_s)->offer().lastRollover.backupFile;
    QVERIFY(!backup.isEmpty());

    // The question is open when another computer moves Lea.
    UiHarness::click(m_ui->find(u"undoRolloverButton"_s));
    QTRY_VERIFY(m_ui->find(u"confirmUndoButton"_s));
    QVERIFY(m_ui->setInAnotherProcess(u"Student/st1"_s, {{u"id"_s, u"st1"_s}, {u"name"_s, u"Lea"_s},
                                                        {u"familyName"_s, u"Benali"_s}, {u"group"_s, u"g2"_s}}));
    // Taken after the foreign change, so it holds Lea in g2. The refused undo must leave precisely
    // this state; a half-done undo would show up as a difference.
    const Snapshot before = snapshot();
    UiHarness::click(m_ui->find(u"confirmUndoButton"_s));
    QTRY_COMPARE(alertTitle(), u"Error"_s);
    const QString message = m_ui->find<QLabel>(u"alertText"_s)->text();
    QVERIFY2(message.contains(u"Student Lea Benali (st1) was changed since the rollover."_s), qPrintable(message));
    QVERIFY2(message.contains(u"vantora-admin restore "_s + backup), qPrintable(message));
    QCOMPARE(snapshot(), before);
    QVERIFY(!m_ui->find(u"progressDialog"_s));

    // The panel no longer offers the undo, but says what changed and where the backup is.
    UiHarness::click(m_ui->find(u"alertButton_Ok"_s));
    QTRY_VERIFY(m_ui->find(u"rolloverChangesButton"_s));
    QVERIFY(!m_ui->find(u"undoRolloverButton"_s));
    UiHarness::click(m_ui->find(u"rolloverChangesButton"_s));
    QTRY_VERIFY(m_ui->find(u"confirmationText"_s));
    const QString why = m_ui->find<QLabel>(u"confirmationText"_s)->text();
    // The same reason and the same restore command as in the alert, so closing the alert does not
    // lose them.
    QVERIFY2(why.contains(u"Student Lea Benali (st1) was changed since the rollover."_s), qPrintable(why));
    QVERIFY2(why.contains(u"vantora-admin restore "_s + backup), qPrintable(why));
}

// Supplies main() with a QApplication. The moc file has to be included below it because the
// Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(NextTermTest)
#include "tst_next_term.moc"
