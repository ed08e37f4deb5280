// The reads behind report cards, each one data-service operation, on both backends: the
// terms offered, a student's card for the current and an earlier term, and a group's
// cards in the roster's order.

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

// A grade without an identifier becomes an empty string instead of being skipped, so the list
// keeps one entry per grade and a comparison still shows the gap.
QStringList idsOf(const QList<GradeModel> &grades)
{
    QStringList ids;
    for (const GradeModel &grade : grades)
        ids.append(grade.id.value_or(QString()));
    return ids;
}

} // namespace

// Qt Test runs each test function once per backend row from initTestCase_data, with init before it
// and cleanup after it. No state passes between tests: init stores the same school anew, and
// groupCardsOfALargeGroup adds its extra students to its own copy. The tests reach the data
// through a default-constructed FirebaseConnect and never hand it m_backend, so that backend must
// exist before the first call.
class ReportCardsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // These rows are the global table that QFETCH_GLOBAL in init reads its "backend" value from.
    void initTestCase_data() { StoreFixture::addBackendRows(); }
    void init();
    void cleanup() { m_backend.reset(); }

    void termsOfferedAreCurrentThenMarked();
    void cardOfATerm_data();
    void cardOfATerm();
    void cardOfAStudentNotStoredIsRefused();
    void groupCardsInRosterOrder();
    void groupCardsOfALargeGroup();
    void groupNotStoredIsRefused();

private:
    std::unique_ptr<TempBackend> m_backend;
};

// The school is stored out of order on purpose. sC comes before sA and sB, and mLate before
// mEarly, so a read that returned insertion order would fail the order checks. mLost names the
// term sGone, which is never stored, and gAlone has no teacher.
void ReportCardsTest::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    m_backend = std::make_unique<TempBackend>(backend);
    SmallSchool(*m_backend)
        .session(u"s0"_s, false, {{u"startDate"_s, u"2025-09-15"_s}, {u"endDate"_s, u"2026-01-30"_s}})
        .session(u"s1"_s, false, {{u"startDate"_s, u"2026-02-02"_s}, {u"endDate"_s, u"2026-06-26"_s}})
        .session(u"s2"_s, true, {{u"startDate"_s, u"2026-09-14"_s}, {u"endDate"_s, u"2027-01-29"_s}})
        .teacher(u"t1"_s, u"Nadia"_s, u"Haddad"_s)
        .group(u"gPast"_s, u"Lions"_s, u"s1"_s, u"Movers"_s, u"2"_s, u"t1"_s)
        .group(u"gNow"_s, u"Group 1"_s, u"s2"_s, u"KET"_s, u"1"_s, u"t1"_s)
        .group(u"gAlone"_s, u"Group 2"_s, u"s2"_s, u"PET"_s, u"2"_s)
        .parent(u"p1"_s, u"Nadia"_s, u"Saidi"_s, u"0550111111"_s)
        .student(u"sC"_s, u"p1"_s, SmallSchool::studentFields(u"Chloé"_s, u"gNow"_s))
        .student(u"sA"_s, u"p1"_s, SmallSchool::studentFields(u"Amel"_s, u"gNow"_s, {u"gPast"_s}))
        .student(u"sB"_s, u"p1"_s, SmallSchool::studentFields(u"Bilal"_s, u"gNow"_s))
        .student(u"sZ"_s, u"p1"_s, SmallSchool::studentFields(u"Zoe"_s, u"gAlone"_s))
        .grade(u"mLate"_s, u"sA"_s, u"s2"_s, {u"15"_s, u"14"_s, u"13"_s, u"12"_s}, u"2026-10-02 09:00:00.000"_s, u"Good"_s)
        .grade(u"mEarly"_s, u"sA"_s, u"s2"_s, {u"11"_s, u"12"_s, u"13"_s, u"14"_s}, u"2026-09-20 09:00:00.000"_s)
        .grade(u"mPast"_s, u"sA"_s, u"s1"_s, {u"10"_s}, u"2026-03-01 09:00:00.000"_s)
        .grade(u"mLost"_s, u"sA"_s, u"sGone"_s, {u"9"_s}, u"2025-01-01 09:00:00.000"_s)
        .grade(u"mB"_s, u"sB"_s, u"s2"_s, {u"18"_s}, u"2026-10-01 09:00:00.000"_s)
        .grade(u"mBPast"_s, u"sB"_s, u"s1"_s, {u"17"_s}, u"2026-03-02 09:00:00.000"_s)
        .grade(u"mZ"_s, u"sZ"_s, u"s2"_s, {u"16"_s}, u"2026-10-03 09:00:00.000"_s);
}

// sA has marks in s2, s1 and sGone, which covers the current term, a stored earlier term and a
// term known from a mark alone.
void ReportCardsTest::termsOfferedAreCurrentThenMarked()
{
    // The comparison of identifiers below also guards the indexed reads after it: QCOMPARE leaves
    // the function on a mismatch, so at(1) and at(2) are reached only with three terms.
    const QList<SessionModel> terms = await(FirebaseConnect().getReportCardTerms(u"sA"_s));
    QStringList ids;
    for (const SessionModel &term : terms)
        ids.append(term.id.value_or(QString()));
    // The current term, then the earlier ones with marks, newest first; a term that is not
    // stored last, by its identifier. s0 has no marks of hers.
    QCOMPARE(ids, (QStringList{u"s2"_s, u"s1"_s, u"sGone"_s}));
    // s1 is stored, so its dates come along; sGone can offer nothing beyond the identifier found
    // in mLost.
    QCOMPARE(terms.at(1).startDate, OptionalText(u"2026-02-02"_s));
    QCOMPARE(terms.at(2).startDate, OptionalText());

    // Without marks only the current term is offered.
    const QList<SessionModel> none = await(FirebaseConnect().getReportCardTerms(u"sC"_s));
    QCOMPARE(none.size(), 1);
    QCOMPARE(none.first().id, OptionalText(u"s2"_s));
}

// An empty group or teacher in a row means the card must have none, not one with an empty name.
// The grades column gives the expected identifiers in their expected order.
void ReportCardsTest::cardOfATerm_data()
{
    QTest::addColumn<QString>("student");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("teacher");
    QTest::addColumn<QStringList>("grades");

    // mEarly is dated 20 September and mLate 2 October, the reverse of the order they were stored
    // in.
    QTest::newRow("current term, marks by date") << u"sA"_s << u"s2"_s << u"gNow"_s << u"Nadia"_s
                                                 << QStringList{u"mEarly"_s, u"mLate"_s};
    // sA is now in gNow, a group of s2. The card for s1 has to find gPast through her earlier
    // groups, by its term.
    QTest::newRow("earlier term, group among the earlier groups")
        << u"sA"_s << u"s1"_s << u"gPast"_s << u"Nadia"_s << QStringList{u"mPast"_s};
    // s0 is stored, but gNow belongs to s2 and gPast to s1, so neither may appear on this card.
    QTest::newRow("term without her group or marks") << u"sA"_s << u"s0"_s << QString() << QString() << QStringList();
    // The card is still given for a term that is not stored: it carries the identifier asked for
    // and the mark that refers to it.
    QTest::newRow("term that is not stored") << u"sA"_s << u"sGone"_s << QString() << QString()
                                             << QStringList{u"mLost"_s};
    QTest::newRow("no marks") << u"sC"_s << u"s2"_s << u"gNow"_s << u"Nadia"_s << QStringList();
    QTest::newRow("group without teacher") << u"sZ"_s << u"s2"_s << u"gAlone"_s << QString() << QStringList{u"mZ"_s};
}

void ReportCardsTest::cardOfATerm()
{
    QFETCH(QString, student);
    QFETCH(QString, term);
    QFETCH(QString, group);
    QFETCH(QString, teacher);
    QFETCH(QStringList, grades);

    const ReportCard card = await(FirebaseConnect().getReportCard(student, term));
    QCOMPARE(card.student.id, OptionalText(student));
    QCOMPARE(card.term.id, OptionalText(term));
    // Presence is compared first, so that a missing group fails here and the identifier is read
    // only from a group that exists. The teacher is checked the same way.
    QCOMPARE(card.group.has_value(), !group.isEmpty());
    if (card.group)
        QCOMPARE(card.group->id, OptionalText(group));
    QCOMPARE(card.teacher.has_value(), !teacher.isEmpty());
    if (card.teacher)
        QCOMPARE(card.teacher->name, OptionalText(teacher));
    QCOMPARE(idsOf(card.grades), grades);
}

void ReportCardsTest::cardOfAStudentNotStoredIsRefused()
{
    const QString failure = failureOf(FirebaseConnect().getReportCard(u"nobody"_s, u"s2"_s));
    QVERIFY2(failure.contains(u"The student nobody is not stored"_s), qPrintable(failure));
}

// All three students of gNow must get a card, including sC, who has no marks.
void ReportCardsTest::groupCardsInRosterOrder()
{
    const QList<ReportCard> cards = await(FirebaseConnect().getGroupReportCards(u"gNow"_s));
    QStringList students;
    for (const ReportCard &card : cards) {
        students.append(card.student.id.value_or(QString()));
        // The date is that of s2, the term gNow belongs to; the call names no term.
        QCOMPARE(card.term.startDate, OptionalText(u"2026-09-14"_s));
        QCOMPARE(card.group->name, OptionalText(u"Group 1"_s));
        // The parent p1 is also called Nadia, so the family name is what tells the teacher from
        // the parent.
        QCOMPARE(card.teacher->familyName, OptionalText(u"Haddad"_s));
    }
    // The roster's order: the store's identifier order.
    QCOMPARE(students, (QStringList{u"sA"_s, u"sB"_s, u"sC"_s}));
    // Only the group's term.
    QCOMPARE(idsOf(cards.at(0).grades), (QStringList{u"mEarly"_s, u"mLate"_s}));
    // mBPast is a mark of sB in s1 and must stay off this card.
    QCOMPARE(idsOf(cards.at(1).grades), QStringList{u"mB"_s});
    QCOMPARE(idsOf(cards.at(2).grades), QStringList());
}

void ReportCardsTest::groupCardsOfALargeGroup()
{
    // More students than one indexed read of their marks takes.
    SmallSchool school(*m_backend);
    // Derived from the limit, so the group stays five students over it if the limit changes.
    const int size = Query::MaxInValues + 5;
    for (int i = 0; i < size; ++i) {
        // The number is padded to two digits: 7 gives "big07", whose single mark is then "mbig07".
        const QString id = u"big%1"_s.arg(i, 2, 10, QLatin1Char('0'));
        school.student(id, u"p1"_s, SmallSchool::studentFields(id, u"gAlone"_s))
            .grade(u"m"_s + id, id, u"s2"_s, {QString::number(i)}, u"2026-10-01 09:00:00.000"_s);
    }
    const QList<ReportCard> cards = await(FirebaseConnect().getGroupReportCards(u"gAlone"_s));
    // The extra card is that of sZ, whom init already placed in gAlone.
    QCOMPARE(cards.size(), size + 1);
    for (const ReportCard &card : cards) {
        const QString id = card.student.id.value_or(QString());
        // Each card must hold exactly its own student's mark, so marks dropped or given to the
        // wrong student between two reads would show.
        QCOMPARE(idsOf(card.grades), QStringList{id == u"sZ"_s ? u"mZ"_s : u"m"_s + id});
    }
}

// A group that is not stored must fail by name; an empty list would look like a group without
// students.
void ReportCardsTest::groupNotStoredIsRefused()
{
    const QString failure = failureOf(FirebaseConnect().getGroupReportCards(u"gNone"_s));
    QVERIFY2(failure.contains(u"The group gNone is not stored"_s), qPrintable(failure));
}

QTEST_GUILESS_MAIN(ReportCardsTest)
#include "tst_report_cards.moc"
