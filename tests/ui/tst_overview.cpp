// The school at a glance in the main shell, on a small school: the figures shown are
// those the store holds (counted here from its documents), the chart and its table agree,
// each figure opens the list behind it, and the page follows another program's changes.

#include "core/model/group_model.h"
#include "core/model/pre_registration_model.h"
#include "core/model/session_model.h"
#include "core/model/student_model.h"
#include "core/model/teacher_model.h"
#include "harness/ui_harness.h"
#include "route_arguments.h"
#include "screens/custom_screen1.h"
#include "support/small_school.h"
#include "toolkit/list_row_presser.h"
#include "toolkit/material_icon.h"
#include "views/groups_view.h"
#include "views/overview_view.h"
#include "views/overview_view_figure_tile.h"
#include "views/overview_view_level_chart.h"
#include "views/overview_view_levels_model.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QTableView>
#include <QTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

namespace {

// What the store holds for the current term, counted from its documents.
struct Expected
{
    // With the school set up in init, KET sub-level 1 holds (2, 3): groups g1 and g2 with Amel,
    // Bilal and Chloé.
    QMap<QPair<QString, QString>, QPair<int, int>> cells; // (level, sub-level) -> (groups, students)
    int students = 0;
    // Covers both kinds: groups that name no teacher and groups whose teacher's document is no
    // longer stored.
    QStringList withoutTeacher; // group identifiers
    // Counted over the whole collection, without regard to the term.
    int preRegistrations = 0;
};

// The store spells one level "Flayers" while the pages show "Flyers"; other levels pass unchanged.
// The counted cells are keyed by the shown name, so they can be looked up with the names from the
// chart's model.
QString shownLevel(const QString &stored)
{
    return stored == u"Flayers"_s ? u"Flyers"_s : stored;
}

// Recounts the figures straight from the documents, without the view's own calculation, so the two
// can be checked against each other. The order matters: groups need the term and the teachers'
// ids, and students need the cells of the groups already gathered.
Expected countedFromTheStore(TempBackend &backend)
{
    Expected expected;
    QString term;
    for (const Document &session : backend.all(SessionModel::collection()))
        if (session.data.value(u"isCurrent"_s).toBool())
            term = session.id;
    QSet<QString> teachers;
    for (const Document &teacher : backend.all(TeacherModel::collection()))
        teachers.insert(teacher.id);
    QHash<QString, QPair<QString, QString>> cellOf;
    for (const Document &group : backend.all(GroupModel::collection())) {
        // Drops the group "old", which belongs to s0. As it never enters cellOf, its student is
        // not counted further down either.
        if (group.data.value(u"sessionId"_s).toString() != term)
            continue;
        const QPair<QString, QString> cell{shownLevel(group.data.value(u"level"_s).toString()),
                                           group.data.value(u"sublevel"_s).toString()};
        cellOf.insert(group.id, cell);
        ++expected.cells[cell].first;
        // One lookup finds both kinds: g2 has no teacher, so an empty id is looked up, and g4
        // names tGone, which no stored teacher has.
        if (!teachers.contains(group.data.value(u"teacher"_s).toString()))
            expected.withoutTeacher.append(group.id);
    }
    for (const Document &student : backend.all(StudentModel::collection())) {
        const QString group = student.data.value(u"group"_s).toString();
        // Students count only through a group of the current term. Of the 8 stored, Ghani is in
        // "old" and Hana has no group, which leaves 6.
        if (cellOf.contains(group)) {
            ++expected.cells[cellOf.value(group)].second;
            ++expected.students;
        }
    }
    expected.preRegistrations = int(backend.all(PreRegistered::collection()).size());
    return expected;
}

} // namespace

// Every test starts signed in on the same school. Most open the page through openOverview, then
// compare it with the store or follow a figure to the list behind it, reading the opened page's
// name and argument from the navigator.
class OverviewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_ui.reset(); }

    void itsEntryHasAnIcon();
    void figuresAreTheStores();
    void chartAndTableShowTheSameFigures();
    void levelOpensItsGroups();
    void groupWithoutTeacherOpensItsRoster();
    void preRegistrationsOpenTheirSection();
    void followsAnotherProgramsChanges();
    void withoutATermSaysSo();

private:
    OverviewView *openOverview();

    std::unique_ptr<UiHarness> m_ui;
};

void OverviewTest::init()
{
    m_ui = std::make_unique<UiHarness>();
    // The current term gets Starters 1 with 1 student, Flyers 3 with 1, KET 1 with 3 in two
    // groups, and KET 2 with 1. The past term, the unknown teacher and the student without a group
    // are there to be left out or reported.
    SmallSchool(m_ui->backend())
        .session(u"s1"_s, true, {{u"startDate"_s, u"2026-09-14"_s}, {u"endDate"_s, u"2027-01-29"_s}})
        .session(u"s0"_s, false)
        .teacher(u"t1"_s, u"Nadia"_s, u"Haddad"_s)
        .parent(u"p1"_s, u"Nadia"_s, u"Saidi"_s, u"0550111111"_s)
        .group(u"g1"_s, u"Group 1"_s, u"s1"_s, u"KET"_s, u"1"_s, u"t1"_s)
        .group(u"g2"_s, u"Group 2"_s, u"s1"_s, u"KET"_s, u"1"_s)
        .group(u"g3"_s, u"Group 1"_s, u"s1"_s, u"KET"_s, u"2"_s, u"t1"_s)
        .group(u"g4"_s, u"Group 1"_s, u"s1"_s, u"Flayers"_s, u"3"_s, u"tGone"_s)
        .group(u"g5"_s, u"Group 1"_s, u"s1"_s, u"Starters"_s, u"1"_s, u"t1"_s)
        .group(u"old"_s, u"Group 1"_s, u"s0"_s, u"PET"_s, u"1"_s)
        .student(u"sA"_s, u"p1"_s, SmallSchool::studentFields(u"Amel"_s, u"g1"_s))
        .student(u"sB"_s, u"p1"_s, SmallSchool::studentFields(u"Bilal"_s, u"g1"_s))
        .student(u"sC"_s, u"p1"_s, SmallSchool::studentFields(u"Chloé"_s, u"g2"_s))
        .student(u"sD"_s, u"p1"_s, SmallSchool::studentFields(u"Dina"_s, u"g3"_s))
        .student(u"sE"_s, u"p1"_s, SmallSchool::studentFields(u"Elias"_s, u"g4"_s))
        .student(u"sF"_s, u"p1"_s, SmallSchool::studentFields(u"Farah"_s, u"g5"_s))
        .student(u"sG"_s, u"p1"_s, SmallSchool::studentFields(u"Ghani"_s, u"old"_s))
        .student(u"sH"_s, u"p1"_s, SmallSchool::studentFields(u"Hana"_s, QString()))
        .preRegistration(u"r1"_s, u"p1"_s, {{u"name"_s, u"Rim"_s}})
        .preRegistration(u"r2"_s, u"p1"_s, {{u"name"_s, u"Ryad"_s}})
        .preRegistration(u"r3"_s, u"p1"_s, {{u"name"_s, u"Sami"_s}});
    m_ui->seedAdministrator();
    // A failed check in init makes Qt Test skip the test function, so no test runs on a window
    // that is not signed in.
    QVERIFY(m_ui->startSignedIn());
}

// Finds the side bar entry by its title, so its position may change. For an unknown title indexOf
// gives -1, no widget has that name, and the function returns null.
OverviewView *OverviewTest::openOverview()
{
    QWidget *entry = m_ui->find(u"sideBarItem_%1"_s.arg(CustomScreen1::itemTitles().indexOf(u"The School at a Glance"_s)));
    if (!entry)
        return nullptr;
    UiHarness::click(entry);
    OverviewView *view = nullptr;
    UiHarness::waitFor([&] {
        view = m_ui->find<OverviewView>(u"overviewView"_s);
        // The page exists before its figures are read, so the wait goes on until the overview has
        // a term. Without a current term this would run into the timeout, which is why
        // withoutATermSaysSo opens the page itself.
        return view && view->overview().term;
    });
    return view;
}

void OverviewTest::itsEntryHasAnIcon()
{
    // Relies on the entry being the last section; one added after it would make the label check
    // fail. The label compared here is shorter than the title openOverview searches for.
    const SideBarItem &entry = CustomScreen1::sections().last().item;
    QCOMPARE(entry.label, u"Overview"_s);
    // The icon font draws the name as one glyph, not as letters.
    QVERIFY(materialIconHasLigature(entry.iconName));
}

void OverviewTest::figuresAreTheStores()
{
    OverviewView *view = openOverview();
    QVERIFY(view);
    const Expected expected = countedFromTheStore(m_ui->backend());
    QCOMPARE(view->studentsTile()->figure(), QString::number(expected.students));
    QCOMPARE(view->preRegistrationsTile()->figure(), QString::number(expected.preRegistrations));
    QCOMPARE(view->withoutTeacherTile()->figure(), QString::number(expected.withoutTeacher.size()));
    QCOMPARE(view->preRegistrationsTile()->text(), u"Pre-registrations waiting: 3"_s);
    QVERIFY(m_ui->textShown(u"Term 9/14/2026 – 1/29/2027"_s));

    const QList<LevelFigure> &figures = view->levelChart()->model()->figures();
    // Comparing the sizes first catches cells that the chart leaves out; the loop alone would
    // check just those it has.
    QCOMPARE(figures.size(), expected.cells.size());
    for (const LevelFigure &figure : figures) {
        // The fallback of -1 makes a cell unknown to the store fail, where a default of 0 could
        // pass for an empty one.
        const QPair<int, int> cell = expected.cells.value({figure.level, figure.sublevel}, {-1, -1});
        QCOMPARE(figure.groups, cell.first);
        QCOMPARE(figure.students, qint64(cell.second));
    }
    QCOMPARE(view->groupsWithoutTeacher()->count(), expected.withoutTeacher.size());
    QStringList listed;
    for (int row = 0; row < view->groupsWithoutTeacher()->count(); ++row)
        listed.append(view->groupsWithoutTeacher()->item(row)->text());
    // The text shows the two cases apart: g4 names a teacher who is not stored and gets the
    // remark, g2 has none and does not. Flyers comes before KET, an order
    // groupWithoutTeacherOpensItsRoster depends on.
    QCOMPARE(listed, (QStringList{u"Flyers 3 · Group 1 · 1 student (its teacher is no longer stored)"_s,
                                  u"KET 1 · Group 2 · 1 student"_s}));
}

void OverviewTest::chartAndTableShowTheSameFigures()
{
    OverviewView *view = openOverview();
    QVERIFY(view);
    OverviewViewLevelChart *chart = view->levelChart();
    // The order is not alphabetical, as that would put Flyers first. PET is absent because its
    // only group belongs to the past term.
    QCOMPARE(chart->levels(), (QStringList{u"Starters"_s, u"Flyers"_s, u"KET"_s}));
    QCOMPARE(chart->sublevels(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    // Per sub-level, the students of each level.
    const QList<QList<qreal>> bars{{1, 0, 3}, {0, 0, 1}, {0, 1, 0}};
    // Each inner list follows the order of levels(). Sub-level 1 reads Starters 1, Flyers 0, KET
    // 3; a pair without groups is filled with 0 so that the lists stay equally long.
    QCOMPARE(chart->barValues(), bars);
    QVERIFY(!chart->showsTable());

    UiHarness::click(m_ui->find(u"levelTableToggle"_s));
    QVERIFY(chart->showsTable());
    QTableView *table = chart->table();
    QVERIFY(table->isVisible());
    // The table has rows just for pairs that have groups, so 4, where the chart has 3 by 3 places
    // for bars.
    QCOMPARE(table->model()->rowCount(), 4);
    QCOMPARE(QAccessible::queryAccessibleInterface(table)->child(2)->text(QAccessible::Name),
             u"KET 1: 2 groups, 3 students"_s);

    const QString figures =
        u"Level\tSub-level\tGroups\tStudents\nStarters\t1\t1\t1\nFlyers\t3\t1\t1\nKET\t1\t2\t3\nKET\t2\t1\t1\n"_s;
    // Emptied before each copy, so that text left from an earlier one cannot make the comparison
    // pass.
    QApplication::clipboard()->clear();
    UiHarness::click(m_ui->find(u"copyLevelFigures"_s));
    QCOMPARE(QApplication::clipboard()->text(), figures);
    // Ctrl+C in the table copies them all too, not only the current cell.
    QApplication::clipboard()->clear();
    table->setFocus(Qt::OtherFocusReason);
    table->setCurrentIndex(table->model()->index(1, 1));
    // Sent to whichever widget has the focus, so the shortcut is tried as the keyboard would reach
    // it, with a single cell current.
    QTest::keySequence(QApplication::focusWidget(), QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), figures);

    // Back to the chart, and the table keeps its row over a re-read.
    table->setCurrentIndex(table->model()->index(3, 0));
    // Xavier joins g1, so KET 1, in row 2, goes from 3 to 4 students. No row is added, and the
    // current row 3, KET 2, must stay current when the figures are read again.
    QVERIFY(m_ui->setInAnotherProcess(u"Student/sX"_s, {{u"name"_s, u"Xavier"_s}, {u"group"_s, u"g1"_s},
                                                       {u"parent"_s, QJsonObject{{u"$reference"_s, u"Parent/p1"_s}}}}));
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->index(2, 3).data().toLongLong(), qint64(4), 3000);
    QCOMPARE(table->currentIndex().row(), 3);
    UiHarness::click(m_ui->find(u"levelTableToggle"_s));
    QVERIFY(!chart->showsTable());
}

void OverviewTest::levelOpensItsGroups()
{
    OverviewView *view = openOverview();
    QVERIFY(view);
    // A bar, as a click on it reports it: Flyers, sub-level 3, stored as "Flayers".
    view->levelChart()->pressBar(1, 2);
    QTRY_COMPARE(m_ui->topName(), u"groupsView"_s);
    // The page shows "Flyers", but the groups view is handed the stored spelling. Index 1 is the
    // second level and index 2 the third sub-level, hence "3".
    QCOMPARE(textListArgument(Navigator::argumentOf(m_ui->top())), (QStringList{u"Flayers"_s, u"3"_s}));
    QTRY_VERIFY(m_ui->find(u"Group 1"_s));
    m_ui->navigator()->pop();
    // A bar of a sub-level without groups opens nothing.
    view->levelChart()->pressBar(0, 1);
    // Level 0 and sub-level index 1 mean Starters 2, whose bar value is 0. The overview's shell
    // must still be on top.
    QCOMPARE(m_ui->topName(), u"customScreen1"_s);

    // The table's row, pressed from the keyboard.
    UiHarness::click(m_ui->find(u"levelTableToggle"_s));
    QTableView *table = view->levelChart()->table();
    // Row 2 is KET 1, as in the copied figures. "Group 2" is the name of g2 alone, so finding it
    // shows that the list behind the right row was opened.
    table->setCurrentIndex(table->model()->index(2, 0));
    QTest::keyClick(table, Qt::Key_Return);
    QTRY_COMPARE(m_ui->topName(), u"groupsView"_s);
    QCOMPARE(textListArgument(Navigator::argumentOf(m_ui->top())), (QStringList{u"KET"_s, u"1"_s}));
    QTRY_VERIFY(m_ui->find(u"Group 2"_s));
}

void OverviewTest::groupWithoutTeacherOpensItsRoster()
{
    OverviewView *view = openOverview();
    QVERIFY(view);
    QListWidget *groups = view->groupsWithoutTeacher();
    // Row 1 is g2, after the Flyers group. The roster receives the group's id and the term's id,
    // and Chloé, its one student, provides the card awaited below.
    groups->setCurrentRow(1);
    QTest::keyClick(groups, Qt::Key_Return);
    QTRY_COMPARE(m_ui->topName(), u"studentsList"_s);
    QCOMPARE(textListArgument(Navigator::argumentOf(m_ui->top())), (QStringList{u"g2"_s, u"s1"_s}));
    QTRY_VERIFY(m_ui->find(u"studentCard"_s));
}

void OverviewTest::preRegistrationsOpenTheirSection()
{
    OverviewView *view = openOverview();
    QVERIFY(view);
    UiHarness::click(view->preRegistrationsTile());
    QTRY_VERIFY(m_ui->find(u"preRegistrationView"_s));
    // The section takes the overview's place instead of opening beside it.
    QVERIFY(!m_ui->find(u"overviewView"_s));
}

void OverviewTest::followsAnotherProgramsChanges()
{
    OverviewView *view = openOverview();
    QVERIFY(view);
    // Gives g2 a stored teacher, which leaves g4 as the one group listed. The list and the tile
    // must both drop from 2 to 1.
    QVERIFY(m_ui->setInAnotherProcess(u"Group/g2"_s, {{u"name"_s, u"Group 2"_s}, {u"sessionId"_s, u"s1"_s},
                                                     {u"level"_s, u"KET"_s}, {u"sublevel"_s, u"1"_s},
                                                     {u"teacher"_s, u"t1"_s}}));
    QTRY_COMPARE_WITH_TIMEOUT(view->groupsWithoutTeacher()->count(), 1, 3000);
    QCOMPARE(view->withoutTeacherTile()->figure(), u"1"_s);
    QVERIFY(m_ui->setInAnotherProcess(u"PreRegistered/r4"_s, {{u"name"_s, u"Yanis"_s},
                                                             {u"parent"_s, QJsonObject{{u"$reference"_s, u"Parent/p1"_s}}}}));
    QTRY_COMPARE_WITH_TIMEOUT(view->preRegistrationsTile()->figure(), u"4"_s, 3000);
    // Neither change touches a student, so the figure has to stay what a fresh count gives.
    const Expected expected = countedFromTheStore(m_ui->backend());
    QCOMPARE(view->studentsTile()->figure(), QString::number(expected.students));
}

void OverviewTest::withoutATermSaysSo()
{
    // Written before the page is first opened, so this tests how the page starts without a term.
    m_ui->backend().set(u"Session/s1"_s, {{u"id"_s, u"s1"_s}, {u"isCurrent"_s, false}});
    UiHarness::click(m_ui->find(u"sideBarItem_%1"_s.arg(CustomScreen1::itemTitles().indexOf(u"The School at a Glance"_s))));
    QTRY_VERIFY(m_ui->textShown(u"No term is current: open one from the dashboard's Session tile."_s));
    OverviewView *view = m_ui->find<OverviewView>(u"overviewView"_s);
    // A dash stands for a figure that cannot be given without a term, as distinct from a count of
    // 0. Pre-registrations do not depend on a term and still show 3.
    QCOMPARE(view->studentsTile()->figure(), u"–"_s);
    QCOMPARE(view->preRegistrationsTile()->figure(), u"3"_s);
    QCOMPARE(view->levelChart()->model()->rowCount(), 0);
}

QTEST_MAIN(OverviewTest)
#include "tst_overview.moc"
