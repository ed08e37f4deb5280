/*
 * Drives the archive page in a running user interface and checks both what it shows and what ends
 * up in the backend. A test seeds the backend, calls openArchive() to sign in and reach the page,
 * then picks entries in the selectors and clicks buttons found by object name. Helpers turn the
 * page's states, models and alerts into plain values that can be polled while loading goes on, and
 * currentOf() reads the stored session instead. Seeding comes before openArchive(), so the page's
 * first load already finds the data. The harness in m_ui is the state they share.
 */
#include "views/archive_view_students_model.h"
#include "const/custom_text.h"
#include "const/load_state_view.h"
#include "core/model/session_model.h"
#include "toolkit/snack_bar.h"
#include "views/archive_view_selectors.h"
#include "views/archive_view.h"
#include "harness/ui_harness.h"
#include "support/small_school.h"
#include "support/store_faults.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QTest>

using namespace vantora;
using namespace vantora::test;

namespace {
// Keeps the order of the box, so a test can compare content and order at once. choose() also
// prints the result when a wanted text is not on offer. An empty box gives an empty list.
QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}
} // namespace

// The archive: past sessions, their groups, the students who were in them, and "End Session".
class ArchiveTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and, in a data-driven test, before each row, so
    // the three rows of changingAChoiceResetsTheGroup get a harness of their own.
    void init() { m_ui = std::make_unique<UiHarness>(); }
    // Runs after a failed test too, so the old harness is destroyed before init() builds the next
    // one.
    void cleanup() { m_ui.reset(); }

    void startsWithInitialTextsAndEndSession();
    void noPastSessionSaysNoData();
    void noGroupOfThoseChoicesSaysNoGroup();
    void searchListsEveryoneWhoWasInTheGroup();
    void groupWithoutStudentsSaysSo();
    void searchWithoutSessionFindsNoGroup();
    void flyersFindsBothSpellingsAndTellsSameNamedGroupsApart();
    void changingAChoiceResetsTheGroup_data();
    void changingAChoiceResetsTheGroup();
    void endSessionEndsEveryCurrentSession();
    void endSessionWithNoneOpenSaysSo();
    void endSessionFailureSaysWhy();
    void cancelLeavesTheSessionOpen();
    void comingBackStartsAfresh();

private:
    void seedSchool();
    ArchiveView *openArchive();
    // Looks the page up again on each call instead of keeping a pointer, so after leaving the
    // archive and coming back the helpers work on the page now in the window. selectors(),
    // studentsMessage() and shownStudents() dereference the result, so the page must have been
    // opened first.
    ArchiveView *archive() const { return m_ui->find<ArchiveView>(QStringLiteral("archiveView")); }
    ArchiveViewSelectors *selectors() const { return archive()->selectors(); }
    void choose(QComboBox *box, const QString &text);
    void chooseGroupOf(const QString &session, const QString &level, const QString &sublevel, const QString &group);
    QString studentsMessage() const;
    QStringList shownStudents() const;
    QString alertTitle() const;
    bool currentOf(const QString &sessionId);
    std::unique_ptr<UiHarness> m_ui;
};

// Puts the past groups into old1, which leaves 2024-09-16 as a past session without a group. No
// student refers to gE or gC, which gives the case of an empty group. gB and gD share their name
// and sub-level but store the level as "Flayers" and "Flyers". The tests compare against these
// exact dates, names and identifiers, so a change here has to be followed there.
void ArchiveTest::seedSchool()
{
    SmallSchool school(m_ui->backend());
    school.session(QStringLiteral("old1"), false, {{SessionModel::Key::startDate, QStringLiteral("2025-02-03")}});
    school.session(QStringLiteral("old2"), false, {{SessionModel::Key::startDate, QStringLiteral("2024-09-16")}});
    school.session(QStringLiteral("now"), true, {{SessionModel::Key::startDate, QStringLiteral("2025-09-15")}});
    school.group(QStringLiteral("gA"), QStringLiteral("Group 1"), QStringLiteral("old1"), QStringLiteral("KET"), QStringLiteral("1"));
    school.group(QStringLiteral("gE"), QStringLiteral("Group 2"), QStringLiteral("old1"), QStringLiteral("KET"), QStringLiteral("1"));
    school.group(QStringLiteral("gB"), QStringLiteral("Group 1"), QStringLiteral("old1"), QStringLiteral("Flayers"), QStringLiteral("2"));
    school.group(QStringLiteral("gC"), QStringLiteral("Group 2"), QStringLiteral("old1"), QStringLiteral("Flayers"), QStringLiteral("2"));
    school.group(QStringLiteral("gD"), QStringLiteral("Group 1"), QStringLiteral("old1"), QStringLiteral("Flyers"), QStringLiteral("2"));
    school.group(QStringLiteral("gN"), QStringLiteral("Group 1"), QStringLiteral("now"), QStringLiteral("KET"), QStringLiteral("1"));
    school.parent(QStringLiteral("p1"), QStringLiteral("Ann"), QStringLiteral("Family"), QStringLiteral("0555 100 200"));
    school.parent(QStringLiteral("p2"), QStringLiteral("Lina"), QStringLiteral("Family"), QStringLiteral("0555 300 400"));
    // Moved on from gA, still in gA, moved on from gB, still in gD.
    school.student(QStringLiteral("s1"), QStringLiteral("p1"), SmallSchool::studentFields(QStringLiteral("Sami"), QStringLiteral("gN"), {QStringLiteral("gA")}));
    school.student(QStringLiteral("s2"), QStringLiteral("p2"), SmallSchool::studentFields(QStringLiteral("Zoe"), QStringLiteral("gA")));
    school.student(QStringLiteral("s3"), QStringLiteral("p1"), SmallSchool::studentFields(QStringLiteral("Omar"), QStringLiteral("gN"), {QStringLiteral("gB")}));
    // No parent is stored under "gone", so Nora's card has to show Unknown for both the name and
    // the number.
    school.student(QStringLiteral("s4"), QStringLiteral("gone"), SmallSchool::studentFields(QStringLiteral("Nora"), QStringLiteral("gD")));
}

// Gives null when signing in fails or the page does not appear. Callers wrap it in QVERIFY, which
// ends the test before a helper can dereference a missing page.
ArchiveView *ArchiveTest::openArchive()
{
    m_ui->seedAdministrator();
    if (!m_ui->startSignedIn())
        return nullptr;
    UiHarness::click(m_ui->find(QStringLiteral("sideBarItem_6")));
    // The result of the wait can be ignored because archive() is asked again below: after a
    // timeout it still gives null.
    UiHarness::waitFor([this] { return archive() != nullptr; });
    return archive();
}

// Picks an entry by its text. On failure it prints what was on offer, for example "Group 3 in
// Group 1,Group 2". QVERIFY2 returns from this helper alone: the failure is recorded, but the
// calling test runs on.
void ArchiveTest::choose(QComboBox *box, const QString &text)
{
    QVERIFY2(UiHarness::choose(box, text), qPrintable(text + QStringLiteral(" in ") + itemsOf(box).join(u',')));
}

// Sets session, level and sub-level before the group, because the group box is disabled until
// those three are chosen. The first wait is for the past sessions to load, the second for the
// groups that match the choices. It does not search; tests click the button themselves.
void ArchiveTest::chooseGroupOf(const QString &session, const QString &level, const QString &sublevel,
                                const QString &group)
{
    QTRY_COMPARE(selectors()->sessionState()->state(), LoadStateView::State::Content);
    choose(selectors()->sessionBox(), session);
    choose(selectors()->levelBox(), level);
    choose(selectors()->sublevelBox(), sublevel);
    QTRY_VERIFY(selectors()->groupBox()->isEnabled() && selectors()->groupBox()->isVisible());
    choose(selectors()->groupBox(), group);
}

// Gives an empty text in any state but Message, so it can be polled while students load, and a
// label text left from an earlier state does not count.
QString ArchiveTest::studentsMessage() const
{
    const LoadStateView *students = archive()->studentsState();
    return students->state() == LoadStateView::State::Message ? students->message()->text() : QString();
}

// Rows count as shown in the Content state alone: during loading, or behind a message, the result
// is empty even if the model still holds rows.
QStringList ArchiveTest::shownStudents() const
{
    const ArchiveView *page = archive();
    if (page->studentsState()->state() != LoadStateView::State::Content)
        return {};
    QStringList shown;
    for (int row = 0; row < page->studentsModel()->rowCount(); ++row)
        shown.append(page->studentsModel()->index(row).data().toString());
    return shown;
}

// An empty text stands for "no alert title found", which lets QTRY_COMPARE poll from before the
// alert exists.
QString ArchiveTest::alertTitle() const
{
    auto *title = m_ui->find<QLabel>(QStringLiteral("alertTitle"));
    return title ? title->text() : QString();
}

// Asks the backend and not the page, so it proves what was stored. A record without isCurrent
// counts as not current.
bool ArchiveTest::currentOf(const QString &sessionId)
{
    return SessionModel::fromJson(m_ui->backend().get(QStringLiteral("Session/") + sessionId)->data).isCurrent.value_or(false);
}

void ArchiveTest::startsWithInitialTextsAndEndSession()
{
    seedSchool();
    QVERIFY(openArchive());
    QTRY_COMPARE(selectors()->sessionState()->state(), LoadStateView::State::Content);
    // The current session, dated 2025-09-15, must be missing here: the archive offers past ones.
    QCOMPARE(itemsOf(selectors()->sessionBox()), (QStringList{QStringLiteral("2025-02-03"), QStringLiteral("2024-09-16")}));
    // Index -1 means nothing is picked; the box then displays its placeholder text.
    QCOMPARE(selectors()->sessionBox()->currentIndex(), -1);
    QCOMPARE(selectors()->sessionBox()->placeholderText(), QStringLiteral("Session"));
    QCOMPARE(itemsOf(selectors()->levelBox()), ArchiveViewSelectors::levels());
    QCOMPARE(selectors()->levelBox()->placeholderText(), QStringLiteral("Level"));
    QCOMPARE(selectors()->sublevelBox()->placeholderText(), QStringLiteral("Sub-Level"));
    QCOMPARE(selectors()->levelBox()->currentIndex(), -1);
    QVERIFY(!selectors()->groupBox()->isEnabled());
    QCOMPARE(selectors()->groupBox()->placeholderText(), QStringLiteral("Empty"));
    QVERIFY(m_ui->find(QStringLiteral("endSessionButton")));
    QVERIFY(m_ui->find(QStringLiteral("searchButton")));
    // The student area stays hidden until a search has been made.
    QVERIFY(!archive()->studentsState()->isVisible());
}

void ArchiveTest::noPastSessionSaysNoData()
{
    // The one stored session is current, so the list of past sessions comes out empty.
    SmallSchool(m_ui->backend()).session(QStringLiteral("now"), true, {{SessionModel::Key::startDate, QStringLiteral("2025-09-15")}});
    QVERIFY(openArchive());
    QTRY_VERIFY(m_ui->textShown(QStringLiteral("No data")));
    // Level and sub-level can still be picked, but without a session they must not enable the
    // group box.
    choose(selectors()->levelBox(), QStringLiteral("KET"));
    choose(selectors()->sublevelBox(), QStringLiteral("1"));
    QVERIFY(!selectors()->groupBox()->isEnabled());
    QCOMPARE(selectors()->groupBox()->placeholderText(), QStringLiteral("Empty"));
}

void ArchiveTest::noGroupOfThoseChoicesSaysNoGroup()
{
    seedSchool();
    QVERIFY(openArchive());
    QTRY_COMPARE(selectors()->sessionState()->state(), LoadStateView::State::Content);
    choose(selectors()->sessionBox(), QStringLiteral("2025-02-03"));
    choose(selectors()->levelBox(), QStringLiteral("PET"));
    QVERIFY(!selectors()->groupBox()->isEnabled()); // no sub-level yet
    choose(selectors()->sublevelBox(), QStringLiteral("3"));
    // old1 has groups at KET 1, Flayers 2 and Flyers 2, so PET 3 matches none. The lookup starts
    // with the third choice, hence the wait.
    QTRY_VERIFY(m_ui->textShown(QStringLiteral("No Group")));
}

void ArchiveTest::searchListsEveryoneWhoWasInTheGroup()
{
    seedSchool();
    QVERIFY(openArchive());
    chooseGroupOf(QStringLiteral("2025-02-03"), QStringLiteral("KET"), QStringLiteral("1"), QStringLiteral("Group 1"));
    UiHarness::click(m_ui->find(QStringLiteral("searchButton")));
    // Sami moved on to a group of this term, Zoe stayed in it: both were enrolled.
    QTRY_COMPARE(shownStudents(), (QStringList{QStringLiteral("Student: Sami, Parent: Ann, Parent number: 0555 100 200"),
                                               QStringLiteral("Student: Zoe, Parent: Lina, Parent number: 0555 300 400")}));
    // Once a search has been made, End Session is no longer on the page.
    QVERIFY(!m_ui->find(QStringLiteral("endSessionButton")));
    QVERIFY(archive()->studentList()->isVisible());
}

void ArchiveTest::groupWithoutStudentsSaysSo()
{
    seedSchool();
    QVERIFY(openArchive());
    // This is gE. It is neither the current nor an earlier group of any seeded student, so the
    // search succeeds with zero rows and the message takes the place of the list.
    chooseGroupOf(QStringLiteral("2025-02-03"), QStringLiteral("KET"), QStringLiteral("1"), QStringLiteral("Group 2"));
    UiHarness::click(m_ui->find(QStringLiteral("searchButton")));
    QTRY_COMPARE(studentsMessage(), QStringLiteral("No Students were enrolled in this group"));
}

void ArchiveTest::searchWithoutSessionFindsNoGroup()
{
    seedSchool();
    QVERIFY(openArchive());
    // Nothing has been chosen at this point; searching is still allowed and gives the same message
    // as a group without students.
    UiHarness::click(m_ui->find(QStringLiteral("searchButton")));
    QTRY_COMPARE(studentsMessage(), QStringLiteral("No Students were enrolled in this group"));
    QVERIFY(m_ui->textShown(QStringLiteral("No Students were enrolled in this group")));
}

void ArchiveTest::flyersFindsBothSpellingsAndTellsSameNamedGroupsApart()
{
    seedSchool();
    QVERIFY(openArchive());
    // Choosing "Flyers" must also find groups stored as "Flayers". gB, gC and gD match, so the
    // later "Group 1", gD, gets the label "Group 1 (2)", while the plain "Group 1" picked here
    // stands for gB.
    chooseGroupOf(QStringLiteral("2025-02-03"), QStringLiteral("Flyers"), QStringLiteral("2"), QStringLiteral("Group 1"));
    // "Flayers" Group 1 and Group 2, and "Flyers" Group 1, in identifier order.
    QCOMPARE(itemsOf(selectors()->groupBox()),
             (QStringList{QStringLiteral("Group 1"), QStringLiteral("Group 2"), QStringLiteral("Group 1 (2)")}));
    UiHarness::click(m_ui->find(QStringLiteral("searchButton")));
    // Omar is listed through gB, a group he has left; his present group gN belongs to the current
    // session.
    QTRY_COMPARE(shownStudents(), QStringList{QStringLiteral("Student: Omar, Parent: Ann, Parent number: 0555 100 200")});
    // The other group of the same name is a group of its own; its parent is not stored.
    choose(selectors()->groupBox(), QStringLiteral("Group 1 (2)"));
    // Search is not clicked again: after the first search, picking another group has to load its
    // students by itself.
    QCOMPARE(selectors()->groupId(), QStringLiteral("gD"));
    QTRY_COMPARE(shownStudents(), QStringList{QStringLiteral("Student: Nora, Parent: Unknown, Parent number: Unknown")});
}

void ArchiveTest::changingAChoiceResetsTheGroup_data()
{
    // An index into the list of boxes built in the test: 0 is session, 1 is level, 2 is sub-level.
    QTest::addColumn<int>("selector");
    QTest::addColumn<QString>("choice");
    // Starting from 2025-02-03, KET and 1, the three rows lead to combinations without a group:
    // old2 has none at all, and old1 has none at PET 1 or KET 2.
    QTest::newRow("session") << 0 << QStringLiteral("2024-09-16");
    QTest::newRow("level") << 1 << QStringLiteral("PET");
    QTest::newRow("sub-level") << 2 << QStringLiteral("2");
}

void ArchiveTest::changingAChoiceResetsTheGroup()
{
    QFETCH(int, selector);
    QFETCH(QString, choice);
    seedSchool();
    QVERIFY(openArchive());
    chooseGroupOf(QStringLiteral("2025-02-03"), QStringLiteral("KET"), QStringLiteral("1"), QStringLiteral("Group 1"));
    UiHarness::click(m_ui->find(QStringLiteral("searchButton")));
    QTRY_COMPARE(shownStudents().size(), 2);
    const QList<QComboBox *> boxes{selectors()->sessionBox(), selectors()->levelBox(), selectors()->sublevelBox()};
    choose(boxes.at(selector), choice);
    // Checked without waiting: the old group has to be dropped together with the choice, before
    // the new groups arrive, so that its identifier cannot outlive the selection it came from.
    QVERIFY(selectors()->groupId().isEmpty());
    QCOMPARE(selectors()->groupBox()->currentIndex(), -1);
    // The page still counts as searched, now with no group, so the message must replace the two
    // earlier cards.
    QTRY_COMPARE(studentsMessage(), QStringLiteral("No Students were enrolled in this group"));
    QTRY_VERIFY(selectors()->groupState()->state() != LoadStateView::State::Loading);
    if (selectors()->groupBox()->isEnabled())
        QCOMPARE(selectors()->groupBox()->placeholderText(), QStringLiteral("Group"));
}

// A second current session, "also", shows that a single confirmation ends both and not just the
// first one found. The page then has to reload its choices by itself: two past sessions plus the
// two just ended make four.
void ArchiveTest::endSessionEndsEveryCurrentSession()
{
    seedSchool();
    SmallSchool(m_ui->backend()).session(QStringLiteral("also"), true, {{SessionModel::Key::startDate, QStringLiteral("2025-09-16")}});
    QVERIFY(openArchive());
    QTRY_COMPARE(selectors()->sessionBox()->count(), 2);
    UiHarness::click(m_ui->find(QStringLiteral("endSessionButton")));
    QTRY_COMPARE(alertTitle(), QStringLiteral("Are you sure?"));
    QCOMPARE(m_ui->find<QLabel>(QStringLiteral("alertText"))->text(), QStringLiteral("Are you sure you want to end this session?"));
    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Confirm")));
    // Depth 1 is the page alone, with its dialogs closed. The store is read right after this
    // without polling, so the writes must be complete by the time the dialogs go.
    QTRY_COMPARE(m_ui->navigator()->depth(), 1);
    QVERIFY(!currentOf(QStringLiteral("now")));
    QVERIFY(!currentOf(QStringLiteral("also")));
    QCOMPARE(m_ui->backend().get(QStringLiteral("Session/now"))->data.size(), 3); // nothing but isCurrent changed
    auto *snack = m_ui->window()->findChild<SnackBar *>();
    QVERIFY(snack && snack->text() == QStringLiteral("The session has ended."));
    // The ended sessions are past ones now.
    QTRY_COMPARE(selectors()->sessionBox()->count(), 4);
}

void ArchiveTest::endSessionWithNoneOpenSaysSo()
{
    SmallSchool(m_ui->backend()).session(QStringLiteral("old1"), false, {{SessionModel::Key::startDate, QStringLiteral("2025-02-03")}});
    QVERIFY(openArchive());
    UiHarness::click(m_ui->find(QStringLiteral("endSessionButton")));
    // The question comes up even though nothing can be ended; the lack of an open session is
    // reported after confirming.
    QTRY_COMPARE(alertTitle(), QStringLiteral("Are you sure?"));
    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Confirm")));
    QTRY_COMPARE(alertTitle(), QStringLiteral("No Open Session"));
    QCOMPARE(m_ui->find<QLabel>(QStringLiteral("alertText"))->text(),
             QStringLiteral("No session is open, so there is no session to end."));
    QCOMPARE(m_ui->navigator()->depth(), 2); // the confirmation has closed
    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Ok")));
    QTRY_COMPARE(m_ui->navigator()->depth(), 1);
}

void ArchiveTest::endSessionFailureSaysWhy()
{
    seedSchool();
    QVERIFY(openArchive());
    // Set after openArchive(), so seeding and start-up can still write sessions. Reading must go
    // on working, because currentOf() asks the store below.
    QVERIFY(refuseWrites(m_ui->backend().settings().databasePath(), QStringLiteral("Session"),
                         QStringLiteral("the store is read-only")));
    UiHarness::click(m_ui->find(QStringLiteral("endSessionButton")));
    QTRY_COMPARE(alertTitle(), QStringLiteral("Are you sure?"));
    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Confirm")));
    QTRY_COMPARE(alertTitle(), QStringLiteral("Error"));
    // Compares a part of the text, so the wording around the store's own reason is free to change.
    QVERIFY(m_ui->find<QLabel>(QStringLiteral("alertText"))->text().contains(QStringLiteral("the store is read-only")));
    QVERIFY(currentOf(QStringLiteral("now")));
    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Ok")));
    // Unlike the case with no open session, the confirmation is still there beneath the error, so
    // the user can try again or cancel. Depth 2 is the page plus that confirmation.
    QTRY_COMPARE(alertTitle(), QStringLiteral("Are you sure?"));
    QCOMPARE(m_ui->navigator()->depth(), 2); // no progress dialog is left behind
}

void ArchiveTest::cancelLeavesTheSessionOpen()
{
    seedSchool();
    QVERIFY(openArchive());
    UiHarness::click(m_ui->find(QStringLiteral("endSessionButton")));
    QTRY_COMPARE(alertTitle(), QStringLiteral("Are you sure?"));
    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Cancel")));
    QTRY_COMPARE(m_ui->navigator()->depth(), 1);
    // The stored record is asked, since a closed dialog alone would not show that nothing was
    // written.
    QVERIFY(currentOf(QStringLiteral("now")));
}

void ArchiveTest::comingBackStartsAfresh()
{
    seedSchool();
    QVERIFY(openArchive());
    chooseGroupOf(QStringLiteral("2025-02-03"), QStringLiteral("KET"), QStringLiteral("1"), QStringLiteral("Group 1"));
    UiHarness::click(m_ui->find(QStringLiteral("searchButton")));
    // Waits for the results, so that there are both choices and students to forget when the page
    // is left.
    QTRY_COMPARE(shownStudents().size(), 2);
    UiHarness::click(m_ui->find(QStringLiteral("sideBarItem_0")));
    QTRY_VERIFY(m_ui->find(QStringLiteral("dashboardView")));
    UiHarness::click(m_ui->find(QStringLiteral("sideBarItem_6")));
    // archive() is tested first because the page may not be there yet right after the click;
    // searched() then tells a fresh page from one that kept its results.
    QTRY_VERIFY(archive() && !archive()->searched());
    QVERIFY(m_ui->find(QStringLiteral("endSessionButton")));
    QTRY_COMPARE(selectors()->sessionState()->state(), LoadStateView::State::Content);
    QCOMPARE(selectors()->sessionBox()->currentIndex(), -1);
    QCOMPARE(selectors()->levelBox()->currentIndex(), -1);
}

// The test class is declared in a .cpp file, so the moc output has to be included below for its
// Q_OBJECT code to be built.
QTEST_MAIN(ArchiveTest)
#include "tst_archive.moc"
