/*
 * Walks the application window from the level tiles through the sub-level tiles to the groups of a
 * sub-level and a group's roster. Tests seed sessions and groups in the backend, sign in through a
 * harness made anew for each run, and click their way to the view under test. They then compare
 * visible widgets, the navigator's top route with its argument, and stored documents. Seeding
 * comes before sign-in, except where a test ends the session on purpose while the groups are open.
 */
#include "const/custom_manage_student_container.h"
#include "const/custom_toggle_button.h"
#include "const/custom_button.h"
#include "toolkit/alert_dialog.h"
#include "toolkit/progress_dialog.h"
#include "views/groups_view.h"
#include "views/manage_student_view.h"
#include "views/students_list.h"
#include "views/sub_levels_view.h"
#include "harness/ui_harness.h"
#include "support/small_school.h"

#include <QLabel>
#include <QtTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

namespace {
// Tile titles in display order, since shownLevelTiles() is compared with the whole list. They
// aren't always the level names handed on: the "Flyers" tile passes "Flayers".
const QStringList kYoungLearners{u"Pre-Starters"_s, u"Starters"_s, u"Movers"_s, u"Flyers"_s};
// Also used as a lookup: a tile listed here can be clicked only after the family has been
// switched.
const QStringList kOverTwelve{u"KET"_s, u"PET"_s, u"FCE"_s, u"CAE"_s};
} // namespace

class LevelsAndGroupsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each data row as well, so rows don't share a
    // harness or the view state left by the row before.
    void init() { m_ui = std::make_unique<UiHarness>(); }
    void cleanup() { m_ui.reset(); }

    void firstDisplayShowsYoungLearners();
    void eitherHalfSwitchesFamily_data();
    void eitherHalfSwitchesFamily();
    void levelTileHandsOnLevelName_data();
    void levelTileHandsOnLevelName();
    void subLevelTileOpensGroupsOfThatSubLevel();
    void firstGroupIsCreatedAndStored();
    void groupNameFollowsGroupsOfThisSessionOnly();
    void withoutCurrentSessionNothingToShow();
    void failedAddClosesProgressDialogAndSaysWhy();
    void groupTileOpensRosterWithCurrentSession();
    void openingRosterWithoutSessionSaysSo();

private:
    // The default "s1" is the id some tests store again as not current, to end the session under
    // an open view.
    void seedCurrentSession(const QString &id = u"s1"_s);
    void seedGroup(const QString &id, const QString &name, const QString &session, const QString &level,
                   const QString &sublevel);
    ManageStudentView *openManageStudents();
    void openGroups(const QString &levelTile, int sublevel);
    QStringList shownLevelTiles() const;
    std::unique_ptr<UiHarness> m_ui;
};

void LevelsAndGroupsTest::seedCurrentSession(const QString &id)
{
    SmallSchool(m_ui->backend())
        .session(id, true, {{u"startDate"_s, u"2024-09-01"_s}, {u"endDate"_s, u"2025-01-31"_s}});
}

void LevelsAndGroupsTest::seedGroup(const QString &id, const QString &name, const QString &session,
                                    const QString &level, const QString &sublevel)
{
    SmallSchool(m_ui->backend()).group(id, name, session, level, sublevel);
}

// Gives null when sign-in fails or the view doesn't appear, so callers wrap the call in QVERIFY.
// The result of the wait needs no check, because the lookup after it is null in the same case.
ManageStudentView *LevelsAndGroupsTest::openManageStudents()
{
    m_ui->seedAdministrator();
    if (!m_ui->startSignedIn())
        return nullptr;
    UiHarness::click(m_ui->find(u"sideBarItem_1"_s));
    UiHarness::waitFor([this] { return m_ui->find(u"manageStudentView"_s) != nullptr; });
    return m_ui->find<ManageStudentView>(u"manageStudentView"_s);
}

// Signs in and goes straight on to the groups, so sessions and groups must be seeded before the
// call. The level is given by its tile title, not by the level name that gets stored.
void LevelsAndGroupsTest::openGroups(const QString &levelTile, int sublevel)
{
    m_ui->seedAdministrator();
    QVERIFY(m_ui->startSignedIn());
    QVERIFY(m_ui->openGroups(levelTile, sublevel));
}

// Hidden tiles are skipped, so a family that exists but isn't on display doesn't count. The order
// is that of findChildren(), which the comparisons with whole lists depend on. Sub-level tiles are
// the same widget type, so this lists them too.
QStringList LevelsAndGroupsTest::shownLevelTiles() const
{
    QStringList titles;
    for (QWidget *w : m_ui->top()->findChildren<CustomManageStudentContainer *>())
        if (w->isVisible())
            titles.append(static_cast<CustomManageStudentContainer *>(w)->title());
    return titles;
}

void LevelsAndGroupsTest::firstDisplayShowsYoungLearners()
{
    QVERIFY(openManageStudents());
    QCOMPARE(shownLevelTiles(), kYoungLearners);
    auto *toggle = m_ui->find<CustomToggleButton>(u"familyToggle"_s);
    QVERIFY(!toggle->isToggled());
    QCOMPARE(toggle->firstButton()->text(), u"Young Learners"_s);
    QCOMPARE(toggle->secondButton()->text(), u"Over 12"_s);
    // The highlighted half is white and the other transparent; this has to agree with isToggled(),
    // which is false while the first half is highlighted.
    QCOMPARE(toggle->firstButton()->backgroundColor(), QColor(Qt::white));
    QCOMPARE(toggle->secondButton()->backgroundColor(), QColor(Qt::transparent));
    m_ui->grabIfAsked(u"manage_students_young"_s);
}

// Both rows run the same steps with the same expectations: a click on either half flips the
// family, even on the half that is already highlighted.
void LevelsAndGroupsTest::eitherHalfSwitchesFamily_data()
{
    QTest::addColumn<QString>("half");
    QTest::newRow("the other half") << u"toggleSecond"_s;
    QTest::newRow("the highlighted half") << u"toggleFirst"_s;
}

void LevelsAndGroupsTest::eitherHalfSwitchesFamily()
{
    QFETCH(QString, half);
    QVERIFY(openManageStudents());
    auto *toggle = m_ui->find<CustomToggleButton>(u"familyToggle"_s);

    UiHarness::click(m_ui->find(half));
    QCOMPARE(shownLevelTiles(), kOverTwelve);
    QVERIFY(toggle->isToggled());
    QCOMPARE(toggle->secondButton()->backgroundColor(), QColor(Qt::white));
    QCOMPARE(toggle->firstButton()->backgroundColor(), QColor(Qt::transparent));
    m_ui->grabIfAsked(u"manage_students_over12"_s);

    // The same half again: back to the young learners.
    UiHarness::click(m_ui->find(half));
    QCOMPARE(shownLevelTiles(), kYoungLearners);
    QVERIFY(!toggle->isToggled());
}

void LevelsAndGroupsTest::levelTileHandsOnLevelName_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("level");
    // The one row where title and level differ. The spelling "Flayers" is also what a new group
    // stores as its level, so changing it on one side would part tiles from stored groups.
    QTest::newRow("Flyers") << u"Flyers"_s << u"Flayers"_s;
    QTest::newRow("Pre-Starters") << u"Pre-Starters"_s << u"Pre-Starters"_s;
    QTest::newRow("KET") << u"KET"_s << u"KET"_s;
    QTest::newRow("CAE") << u"CAE"_s << u"CAE"_s;
}

void LevelsAndGroupsTest::levelTileHandsOnLevelName()
{
    QFETCH(QString, tile);
    QFETCH(QString, level);
    QVERIFY(openManageStudents());
    // The view opens on the young learners, so "KET" and "CAE" need the toggle first, while
    // "Flyers" and "Pre-Starters" can be clicked at once.
    if (kOverTwelve.contains(tile))
        UiHarness::click(m_ui->find(u"toggleSecond"_s));
    UiHarness::click(m_ui->find(tile));

    QTRY_VERIFY(qobject_cast<SublevelsView *>(m_ui->top()));
    QCOMPARE(m_ui->navigator()->top()->name, u"/sub-levels"_s);
    QCOMPARE(Navigator::argumentOf(m_ui->top()).toList(), QVariantList{level});
    QVERIFY(m_ui->textShown(u"Sub Levels"_s));
    QCOMPARE(shownLevelTiles(), (QStringList{u"Level 1"_s, u"Level 2"_s, u"Level 3"_s, u"Level 4"_s}));
    // The picture has one fixed name, so just one of the four rows asks for it.
    if (tile == u"Flyers"_s)
        m_ui->grabIfAsked(u"sub_levels"_s);
}

void LevelsAndGroupsTest::subLevelTileOpensGroupsOfThatSubLevel()
{
    seedCurrentSession();
    openGroups(u"Flyers"_s, 3);
    QCOMPARE(m_ui->navigator()->top()->name, u"/groups-view"_s);
    // The argument is level first, then sub-level, and the sub-level travels as the text "3"
    // although the helper takes a number.
    QCOMPARE(Navigator::argumentOf(m_ui->top()).toList(), (QVariantList{u"Flayers"_s, u"3"_s}));
    QVERIFY(m_ui->textShown(u"Groups"_s));
}

void LevelsAndGroupsTest::firstGroupIsCreatedAndStored()
{
    seedCurrentSession();
    openGroups(u"Flyers"_s, 2);
    QTRY_VERIFY(m_ui->textShown(u"No Groups"_s));
    QVERIFY(m_ui->find(u"addGroupButton"_s));
    m_ui->grabIfAsked(u"groups_empty"_s);
    // Taken before the click, so that the same depth afterwards shows that nothing the click
    // pushed is still on the stack.
    const int depth = m_ui->navigator()->depth();

    UiHarness::click(m_ui->find(u"addGroupButton"_s));
    QTRY_VERIFY(m_ui->find(u"Group 1"_s));
    QVERIFY(!m_ui->textShown(u"No Groups"_s));
    QCOMPARE(m_ui->navigator()->depth(), depth);
    QVERIFY(qobject_cast<GroupsView *>(m_ui->top()));
    QVERIFY(m_ui->find(u"addGroupButton"_s));
    m_ui->grabIfAsked(u"groups_one"_s);

    const QList<Document> groups = m_ui->backend().all(u"Group"_s);
    QCOMPARE(groups.size(), 1);
    // The whole map is compared, so a missing or an additional field fails. The id inside the data
    // must equal the document's own id, and a group without a teacher stores an empty text instead
    // of leaving the field out.
    const DocumentData expected{{u"id"_s, groups[0].id},       {u"name"_s, u"Group 1"_s},
                                {u"sessionId"_s, u"s1"_s},     {u"level"_s, u"Flayers"_s},
                                {u"sublevel"_s, u"2"_s},       {u"teacher"_s, u""_s}};
    QCOMPARE(groups[0].data, expected);
    QCOMPARE(groups[0].id.size(), 20);
}

void LevelsAndGroupsTest::groupNameFollowsGroupsOfThisSessionOnly()
{
    seedCurrentSession(u"s2"_s);
    SmallSchool(m_ui->backend()).session(u"s1"_s, false);
    // Four groups, but only cur1 and cur2 match session s2, level KET and sub-level 4, so the next
    // name is "Group 3". Counting old1 or other as well would give "Group 4", counting both "Group
    // 5".
    seedGroup(u"old1"_s, u"Group 1"_s, u"s1"_s, u"KET"_s, u"4"_s);
    seedGroup(u"cur1"_s, u"Group 1"_s, u"s2"_s, u"KET"_s, u"4"_s);
    seedGroup(u"cur2"_s, u"Group 2"_s, u"s2"_s, u"KET"_s, u"4"_s);
    seedGroup(u"other"_s, u"Group 1"_s, u"s2"_s, u"KET"_s, u"3"_s);
    openGroups(u"KET"_s, 4);
    QTRY_VERIFY(m_ui->find(u"Group 2"_s));
    // Three stored groups are called "Group 1"; just cur1 may be listed here.
    QCOMPARE(m_ui->findAll(u"Group 1"_s).size(), 1);

    UiHarness::click(m_ui->find(u"addGroupButton"_s));
    QTRY_VERIFY(m_ui->find(u"Group 3"_s));
    int inCurrentSession = 0;
    // Each match adds 1: cur1, cur2 and the new group make 3. old1 drops out on the session, other
    // on the sub-level.
    for (const Document &group : m_ui->backend().all(u"Group"_s))
        inCurrentSession += group.data.value(u"sessionId"_s) == u"s2"_s && group.data.value(u"sublevel"_s) == u"4"_s;
    QCOMPARE(inCurrentSession, 3);
}

void LevelsAndGroupsTest::withoutCurrentSessionNothingToShow()
{
    // A session is stored but not flagged current, which must count as having none: no groups and
    // no way to add one.
    SmallSchool(m_ui->backend()).session(u"s1"_s, false);
    openGroups(u"Movers"_s, 1);
    QTRY_VERIFY(m_ui->textShown(u"Nothing to show"_s));
    QVERIFY(!m_ui->find(u"addGroupButton"_s));
}

void LevelsAndGroupsTest::failedAddClosesProgressDialogAndSaysWhy()
{
    seedCurrentSession();
    openGroups(u"PET"_s, 1);
    QTRY_VERIFY(m_ui->textShown(u"No Groups"_s));
    const int depth = m_ui->navigator()->depth();
    // The session ends while the view is open.
    SmallSchool(m_ui->backend()).session(u"s1"_s, false);

    // The button is still there because the view opened while s1 was current; the missing session
    // comes to light only when the group is added.
    UiHarness::click(m_ui->find(u"addGroupButton"_s));
    QTRY_VERIFY(qobject_cast<AlertDialog *>(m_ui->top()));
    // One more than before means the alert alone was added and the progress dialog has left the
    // stack.
    QCOMPARE(m_ui->navigator()->depth(), depth + 1);
    // Searched from the window instead of the top route, because a progress dialog left behind
    // wouldn't be inside the alert.
    for (const ProgressDialog *progress : m_ui->window()->findChildren<ProgressDialog *>())
        QVERIFY(!progress->isVisible());
    QCOMPARE(m_ui->find<QLabel>(u"alertTitle"_s)->text(), u"Error"_s);
    QVERIFY(m_ui->find<QLabel>(u"alertText"_s)->text().contains(u"No session is current"_s));

    UiHarness::click(m_ui->find(u"alertButton_Ok"_s));
    QTRY_VERIFY(qobject_cast<GroupsView *>(m_ui->top()));
    QCOMPARE(m_ui->navigator()->depth(), depth);
    QVERIFY(m_ui->backend().all(u"Group"_s).isEmpty());
}

void LevelsAndGroupsTest::groupTileOpensRosterWithCurrentSession()
{
    seedCurrentSession();
    seedGroup(u"g1"_s, u"Group 1"_s, u"s1"_s, u"FCE"_s, u"2"_s);
    openGroups(u"FCE"_s, 2);
    QTRY_VERIFY(m_ui->find(u"Group 1"_s));
    UiHarness::click(m_ui->find(u"Group 1"_s));

    QTRY_VERIFY(qobject_cast<StudentsList *>(m_ui->top()));
    QCOMPARE(m_ui->navigator()->top()->name, u"/student-lists"_s);
    // Group id first, then session id; the roster receives both.
    QCOMPARE(Navigator::argumentOf(m_ui->top()).toList(), (QVariantList{u"g1"_s, u"s1"_s}));
}

void LevelsAndGroupsTest::openingRosterWithoutSessionSaysSo()
{
    seedCurrentSession();
    seedGroup(u"g1"_s, u"Group 1"_s, u"s1"_s, u"FCE"_s, u"2"_s);
    openGroups(u"FCE"_s, 2);
    QTRY_VERIFY(m_ui->find(u"Group 1"_s));
    const int depth = m_ui->navigator()->depth();
    SmallSchool(m_ui->backend()).session(u"s1"_s, false);

    UiHarness::click(m_ui->find(u"Group 1"_s));
    QTRY_VERIFY(qobject_cast<AlertDialog *>(m_ui->top()));
    QCOMPARE(m_ui->find<QLabel>(u"alertTitle"_s)->text(), u"Error"_s);
    QVERIFY(m_ui->find<QLabel>(u"alertText"_s)->text().contains(u"No session is current"_s));
    QCOMPARE(m_ui->navigator()->depth(), depth + 1);
    // The alert being on top wouldn't rule out a roster opened beneath it, so the whole stack is
    // searched.
    QVERIFY(!m_ui->navigator()->routeNames().contains(u"/student-lists"_s));
}

// The .moc include after it supplies the meta-object code, which a Q_OBJECT class defined in a
// .cpp file needs; it has to come after the class.
QTEST_MAIN(LevelsAndGroupsTest)
#include "tst_levels_and_groups.moc"
