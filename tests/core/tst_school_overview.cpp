// The school at a glance, one data-service operation answered by the store's counts, on
// both backends: students per level and sub-level of the current term, the groups
// without a responsible teacher, the pre-registrations waiting.

#include "core/services/firebase_connect.h"
#include "support/small_school.h"
#include "support/store_fixture.h"
#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

namespace {

// "KET 1 (Group stored as KET): 2 groups, 3 students".
QStringList described(const QList<LevelFigure> &levels)
{
    QStringList lines;
    // The line carries both the level and its stored spelling, so a wrong value in either one
    // fails the comparison, as in "Flyers 1 (Flayers): 3 groups, 3 students".
    for (const LevelFigure &figure : levels)
        lines.append(u"%1 %2 (%3): %4 groups, %5 students"_s.arg(figure.level, figure.sublevel, figure.storedLevel)
                         .arg(figure.groups)
                         .arg(figure.students));
    return lines;
}

// Tells the two ways of lacking a teacher apart: a group whose teacher id has no stored teacher
// gets the suffix, a group with no teacher at all does not.
QStringList described(const QList<GroupWithoutTeacher> &groups)
{
    QStringList lines;
    for (const GroupWithoutTeacher &entry : groups)
        lines.append(u"%1 (%2 students%3)"_s.arg(entry.group.id.value_or(QString()))
                         .arg(entry.students)
                         .arg(entry.teacherNotStored ? u", teacher not stored"_s : QString()));
    return lines;
}

} // namespace

// Each test function runs once per backend row on a freshly filled school, so the tests can change
// the data without affecting one another.
class SchoolOverviewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Global data rows: Qt Test repeats the whole class for each, and init() fetches the row's
    // value from the "backend" column.
    void initTestCase_data() { StoreFixture::addBackendRows(); }
    void init();
    void cleanup() { m_backend.reset(); }

    void figuresOfTheCurrentTerm();
    void withoutACurrentTerm();

private:
    std::unique_ptr<TempBackend> m_backend;
};

void SchoolOverviewTest::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    // Asked for the server row only, so the other backend's row does not depend on a test server.
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    m_backend = std::make_unique<TempBackend>(backend);
    SmallSchool school(*m_backend);
    // The groups cover the cases the figures must separate: ket1b has no teacher, ket2 names a
    // teacher that is not stored, three groups share one level under the spellings Flayers and
    // Flyers, and "old" lies in the past term.
    school.session(u"now"_s, true)
        .session(u"past"_s, false)
        .teacher(u"t1"_s, u"Nadia"_s, u"Haddad"_s)
        .parent(u"p1"_s, u"Nadia"_s, u"Saidi"_s, u"0550111111"_s)
        .group(u"ket1a"_s, u"Group 1"_s, u"now"_s, u"KET"_s, u"1"_s, u"t1"_s)
        .group(u"ket1b"_s, u"Group 2"_s, u"now"_s, u"KET"_s, u"1"_s)
        .group(u"ket10"_s, u"Group 1"_s, u"now"_s, u"KET"_s, u"10"_s, u"t1"_s)
        .group(u"ket2"_s, u"Group 1"_s, u"now"_s, u"KET"_s, u"2"_s, u"tGone"_s)
        .group(u"fly1"_s, u"Group 1"_s, u"now"_s, u"Flayers"_s, u"1"_s, u"t1"_s)
        .group(u"fly2"_s, u"Group 2"_s, u"now"_s, u"Flayers"_s, u"1"_s, u"t1"_s)
        .group(u"fly3"_s, u"Group 3"_s, u"now"_s, u"Flyers"_s, u"1"_s, u"t1"_s)
        .group(u"start"_s, u"Group 1"_s, u"now"_s, u"Starters"_s, u"3"_s, u"t1"_s)
        .group(u"other"_s, u"Group 1"_s, u"now"_s, u"Beginners"_s, u"1"_s, u"t1"_s)
        .group(u"old"_s, u"Group 1"_s, u"past"_s, u"KET"_s, u"1"_s);
    // The current term gets 3+2+1+2+1+4+1 = 14 students; the 5 in "old" must stay out of the
    // figures. ket10 and fly2 are left out here on purpose of the count: they have no students.
    const QList<QPair<QString, int>> placed{{u"ket1a"_s, 3}, {u"ket1b"_s, 2}, {u"ket2"_s, 1}, {u"fly1"_s, 2},
                                            {u"fly3"_s, 1},  {u"start"_s, 4}, {u"other"_s, 1}, {u"old"_s, 5}};
    // Runs on across the groups, giving ids s0 to s18. Restarting it per group would reuse ids.
    int n = 0;
    for (const auto &[group, count] : placed)
        for (int i = 0; i < count; ++i, ++n)
            school.student(u"s%1"_s.arg(n), u"p1"_s, SmallSchool::studentFields(u"S%1"_s.arg(n), group));
    // Not in a group, or with a group that is not text: counted nowhere.
    school.student(u"x1"_s, u"p1"_s, SmallSchool::studentFields(u"X"_s, QString()))
        .student(u"x2"_s, u"p1"_s, SmallSchool::studentFields(u"Y"_s, QVariant()))
        .student(u"x3"_s, u"p1"_s, {{u"name"_s, u"Z"_s}})
        .preRegistration(u"r1"_s, u"p1"_s, {{u"name"_s, u"Rim"_s}})
        .preRegistration(u"r2"_s, u"p1"_s, {{u"name"_s, u"Ryad"_s}});
}

void SchoolOverviewTest::figuresOfTheCurrentTerm()
{
    const SchoolOverview overview = await(FirebaseConnect().getSchoolOverview());
    // Must come before the next line, which dereferences the term; a failed QVERIFY leaves the
    // function.
    QVERIFY(overview.term);
    QCOMPARE(overview.term->id, OptionalText(u"now"_s));
    // The order is part of the check. Sub-levels sort as numbers, with 10 after 2, and the levels
    // are not alphabetical. A group without students keeps its row (KET 10), and both spellings of
    // Flyers share one: fly1 with 2, fly2 with 0 and fly3 with 1 make 3 groups and 3 students.
    QCOMPARE(described(overview.levels),
             (QStringList{u"Starters 3 (Starters): 1 groups, 4 students"_s,
                          u"Flyers 1 (Flayers): 3 groups, 3 students"_s,
                          u"KET 1 (KET): 2 groups, 5 students"_s,
                          u"KET 2 (KET): 1 groups, 1 students"_s,
                          u"KET 10 (KET): 1 groups, 0 students"_s,
                          u"Beginners 1 (Beginners): 1 groups, 1 students"_s}));
    // "old" has no teacher either, but belongs to the past term and so is not listed.
    QCOMPARE(described(overview.groupsWithoutTeacher),
             (QStringList{u"ket1b (2 students)"_s, u"ket2 (1 students, teacher not stored)"_s}));
    QCOMPARE(overview.studentsInTerm, qint64(14));
    QCOMPARE(overview.preRegistrations, qint64(2));

    // Another machine's changes show at the next read.
    m_backend->set(u"Group/ket1b"_s, {{u"name"_s, u"Group 2"_s}, {u"sessionId"_s, u"now"_s}, {u"level"_s, u"KET"_s},
                                      {u"sublevel"_s, u"1"_s}, {u"teacher"_s, u"t1"_s}});
    m_backend->remove(u"PreRegistered/r1"_s);
    // One more student in ket2 takes that group from 1 to 2 and the term from 14 to 15.
    SmallSchool(*m_backend).student(u"late"_s, u"p1"_s, SmallSchool::studentFields(u"Late"_s, u"ket2"_s));
    const SchoolOverview again = await(FirebaseConnect().getSchoolOverview());
    QCOMPARE(described(again.groupsWithoutTeacher), QStringList{u"ket2 (2 students, teacher not stored)"_s});
    QCOMPARE(again.preRegistrations, qint64(1));
    QCOMPARE(again.studentsInTerm, qint64(15));
}

void SchoolOverviewTest::withoutACurrentTerm()
{
    // The result is 1 because init() stores a single current session, "now".
    QCOMPARE(await(FirebaseConnect().endCurrentSession()), 1);
    const SchoolOverview overview = await(FirebaseConnect().getSchoolOverview());
    QVERIFY(!overview.term);
    QVERIFY(overview.levels.isEmpty());
    QVERIFY(overview.groupsWithoutTeacher.isEmpty());
    QCOMPARE(overview.studentsInTerm, qint64(0));
    // Pre-registrations do not depend on a term, so both are still counted when the other figures
    // are empty.
    QCOMPARE(overview.preRegistrations, qint64(2));
}

QTEST_GUILESS_MAIN(SchoolOverviewTest)
#include "tst_school_overview.moc"
