// The term's money at a glance on both backends: payments per week of the current term
// beside the same weeks of the term before, and the totals of who still owes.

#include "core/clock.h"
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

// The account that init creates and signs in before each test.
const QString kStaff = u"desk@school.test"_s;

// "9/15: 300 (before 50)" per week.
QStringList described(const QList<TermWeek> &weeks)
{
    // Amounts appear in cents. The bracket is left out when there is no week to compare with,
    // which keeps that case apart from "before 0", a compared week without payments.
    QStringList lines;
    for (const TermWeek &week : weeks)
        lines.append(u"%1/%2: %3%4"_s.arg(week.from.month())
                         .arg(week.from.day())
                         .arg(week.collected)
                         .arg(week.previous ? u" (before %1)"_s.arg(*week.previous) : QString()));
    return lines;
}

} // namespace

// Each test gets a new backend, a fixed date and the same small school from init, so tests may
// change or remove terms without affecting one another.
class TermMoneyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows given here are global: Qt Test runs every test, with all its own rows, once for each of
    // them.
    void initTestCase_data() { StoreFixture::addBackendRows(); }
    void init();
    void cleanup();

    void weeksBesideTheTermBeforeAndTheOutstandingTotals();
    void weeksOfTerms_data();
    void weeksOfTerms();
    void termBefore_data();
    void termBefore();
    void withoutACurrentTerm();

private:
    void pay(const QString &id, const QString &student, const QString &sessionId, const QString &date,
             const QString &amount);

    std::unique_ptr<TempBackend> m_backend;
};

void TermMoneyTest::init()
{
    // Reads the global row, which decides the kind of backend this run is made on.
    QFETCH_GLOBAL(BackendKind, backend);
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    m_backend = std::make_unique<TempBackend>(backend);
    // A Saturday, in the term's fourth week.
    Clock::setFixed(QDateTime(QDate(2026, 10, 10), QTime(9, 30), Qt::UTC));
    // Three children share one group at Starters in the current term, so the fee of 1000 set below
    // makes 3000 expected. That term has no end date, and its weeks begin on 9/15, 9/22, 9/29 and
    // 10/6.
    SmallSchool(*m_backend)
        .session(u"old"_s, false, {{u"startDate"_s, u"2026-02-01"_s}, {u"endDate"_s, u"2026-06-30"_s}})
        .session(u"now"_s, true, {{u"startDate"_s, u"2026-09-15"_s}})
        .group(u"g1"_s, u"Group 1"_s, u"now"_s, u"Starters"_s, u"1"_s)
        .group(u"g0"_s, u"Group 1"_s, u"old"_s, u"Starters"_s, u"1"_s)
        .parent(u"p1"_s, u"Amina"_s, u"Karim Larbi"_s, u"0555 526 589"_s)
        .student(u"lea"_s, u"p1"_s, {{u"name"_s, u"Lea"_s}, {u"group"_s, u"g1"_s}})
        .student(u"sam"_s, u"p1"_s, {{u"name"_s, u"Sami"_s}, {u"group"_s, u"g1"_s}})
        .student(u"zoe"_s, u"p1"_s, {{u"name"_s, u"Zoe"_s}, {u"group"_s, u"g1"_s}});
    m_backend->createAccount(kStaff);
    m_backend->signIn(kStaff);
    await(FirebaseConnect().setFees({{u"Starters"_s, {}, 1000}}));
}

void TermMoneyTest::cleanup()
{
    // The fixed time is shared by the whole program, so it is lifted again before the next test.
    Clock::setFixed(std::nullopt);
    m_backend.reset();
}

// Writes the payment document straight to the backend, with date and amount as text, so that
// unreadable values can be stored too. The amount is in whole units: "2" becomes 200 cents.
void TermMoneyTest::pay(const QString &id, const QString &student, const QString &sessionId, const QString &date,
                        const QString &amount)
{
    m_backend->set(u"Payment/"_s + id, {{u"id"_s, id}, {u"student"_s, student}, {u"amount"_s, amount},
                                         {u"sessionId"_s, sessionId}, {u"date"_s, date}});
}

void TermMoneyTest::weeksBesideTheTermBeforeAndTheOutstandingTotals()
{
    // The money has two decimals: amounts are in cents.
    pay(u"early"_s, u"lea"_s, u"now"_s, u"Thu, 9/10/2026"_s, u"1"_s); // at registration: the first week
    // Falls in the week of 9/15 and joins the early payment there: 100 and 200 make the 300
    // expected below.
    pay(u"first"_s, u"lea"_s, u"now"_s, u"Wed, 9/16/2026"_s, u"2"_s);
    pay(u"third"_s, u"sam"_s, u"now"_s, u"Tue, 9/29/2026"_s, u"3"_s);
    pay(u"fourth"_s, u"sam"_s, u"now"_s, u"Wed, 10/7/2026"_s, u"9"_s); // sam paid 2 more than the fee
    // Without a readable date it belongs to no week, yet its 400 still counts in what was
    // collected.
    pay(u"undated"_s, u"zoe"_s, u"now"_s, u"last week"_s, u"4"_s);
    // The date is fine but the amount is not, so it adds to no sum and is only counted as
    // unreadable.
    pay(u"unreadable"_s, u"zoe"_s, u"now"_s, u"Wed, 9/16/2026"_s, u"about 300"_s);
    pay(u"old1"_s, u"lea"_s, u"old"_s, u"Sun, 2/1/2026"_s, u"0.5"_s);
    // Nineteen days after the old term began, so in its third week, which stands beside the third
    // week of this term, 9/29.
    pay(u"old3"_s, u"lea"_s, u"old"_s, u"Fri, 2/20/2026"_s, u"0.7"_s);
    // Day 89 of the old term lies in its thirteenth week, while the current term is only in its
    // fourth.
    pay(u"oldLate"_s, u"lea"_s, u"old"_s, u"Fri, 5/1/2026"_s, u"8"_s); // a week the term now has not reached

    const TermMoney money = await(FirebaseConnect().getTermMoney());
    QCOMPARE(money.term->id, OptionalText(u"now"_s));
    QCOMPARE(money.previousTerm->id, OptionalText(u"old"_s));
    QCOMPARE(described(money.weeks), (QStringList{u"9/15: 300 (before 50)"_s, u"9/22: 0 (before 0)"_s,
                                                   u"9/29: 300 (before 70)"_s, u"10/6: 900 (before 0)"_s}));
    QCOMPARE(money.undatedPayments, 1);
    QCOMPARE(money.unreadablePayments, 1);
    // The totals are the Outstanding page's: sam's 200 too much lowers nothing.
    const Outstanding outstanding = await(FirebaseConnect().getOutstanding());
    QCOMPARE(money.collected, outstanding.collected);
    QCOMPARE(money.outstanding, outstanding.outstanding);
    QCOMPARE(money.expected, outstanding.expected);
    // Lea's 100 and 200, Sami's 300 and 900, and Zoe's undated 400: 1900 in all.
    QCOMPARE(money.collected, qint64(300 + 1200 + 400));
    // Lea still owes 700 of 1000 and Zoe 600; Sami owes 0, not -200. Collected and outstanding
    // together thus come to 3200, which is 200 more than expected.
    QCOMPARE(money.outstanding, qint64(700 + 0 + 600));
}

void TermMoneyTest::weeksOfTerms_data()
{
    // Only the dates of the current term; the test adds its identifier and marks it as current.
    QTest::addColumn<DocumentData>("now");
    QTest::addColumn<bool>("withTermBefore");
    QTest::addColumn<QString>("latePayment");
    QTest::addColumn<QStringList>("weeks");

    QTest::newRow("ongoing, to today") << DocumentData{{u"startDate"_s, u"2026-09-15"_s}} << true << QString()
                                       << QStringList{u"9/15: 0 (before 0)"_s, u"9/22: 0 (before 0)"_s,
                                                      u"9/29: 0 (before 0)"_s, u"10/6: 0 (before 0)"_s};
    // The end, 9/24, lies in the week that begins on 9/22, so the list stops there although today
    // is 10/10.
    QTest::newRow("ended, to its end") << DocumentData{{u"startDate"_s, u"2026-09-15"_s}, {u"endDate"_s, u"2026-09-24"_s}}
                                       << true << QString()
                                       << QStringList{u"9/15: 0 (before 0)"_s, u"9/22: 0 (before 0)"_s};
    QTest::newRow("no term before") << DocumentData{{u"startDate"_s, u"2026-09-29"_s}} << false << QString()
                                    << QStringList{u"9/29: 0"_s, u"10/6: 0"_s};
    // 10/21 lies in the week of 10/20, so the list runs on to it, and the empty week of 10/13
    // between is listed as well.
    QTest::newRow("a payment dated after today widens it")
        << DocumentData{{u"startDate"_s, u"2026-09-29"_s}} << false << u"Wed, 10/21/2026"_s
        << QStringList{u"9/29: 0"_s, u"10/6: 0"_s, u"10/13: 0"_s, u"10/20: 500"_s};
    QTest::newRow("a start that cannot be read: no weeks")
        << DocumentData{{u"startDate"_s, u"autumn"_s}} << true << QString() << QStringList{};
}

void TermMoneyTest::weeksOfTerms()
{
    QFETCH(DocumentData, now);
    QFETCH(bool, withTermBefore);
    QFETCH(QString, latePayment);
    QFETCH(QStringList, weeks);
    DocumentData term = now;
    term.insert(u"id"_s, u"now"_s);
    term.insert(u"isCurrent"_s, true);
    // Takes the place of the current term init made, under the same identifier, so the children's
    // group still belongs to it.
    m_backend->set(u"Session/now"_s, term);
    if (!withTermBefore)
        m_backend->remove(u"Session/old"_s);
    if (!latePayment.isEmpty())
        pay(u"late"_s, u"lea"_s, u"now"_s, latePayment, u"5"_s);
    const TermMoney money = await(FirebaseConnect().getTermMoney());
    QCOMPARE(described(money.weeks), weeks);
    QCOMPARE(money.previousTerm.has_value(), withTermBefore);
    // Only the row with an unreadable start expects no weeks, so the flag must be set there and
    // nowhere else.
    QCOMPARE(money.startUnreadable, weeks.isEmpty());
    // The expected sum comes from three children at 1000 each and does not depend on the weeks, so
    // it holds even when the start cannot be read.
    QCOMPARE(money.expected, qint64(3000));
}

void TermMoneyTest::termBefore_data()
{
    // Other terms beside the current one (which began on 2026-09-15), as "id=start".
    QTest::addColumn<QStringList>("terms");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("compared");

    // 2026-02-01 is the latest start before 2026-09-15: 2025-09-10 is further back, 2027-02-01
    // comes after, and a term without a date gives way to a dated one.
    QTest::newRow("the latest to begin earlier, whatever the identifiers")
        << QStringList{u"a-winter=2025-09-10"_s, u"z-spring=2026-02-01"_s, u"m-next=2027-02-01"_s, u"b-undated="_s}
        << u"z-spring"_s << true;
    QTest::newRow("a term planned after is no term before") << QStringList{u"next=2027-02-01"_s} << QString() << false;
    QTest::newRow("only an undated one: named, nothing to compare")
        << QStringList{u"undated="_s, u"next=2027-02-01"_s} << u"undated"_s << false;
}

void TermMoneyTest::termBefore()
{
    QFETCH(QStringList, terms);
    QFETCH(QString, before);
    QFETCH(bool, compared);
    // Removes init's earlier term, so that only the terms of the row compete.
    m_backend->remove(u"Session/old"_s);
    for (const QString &term : terms) {
        const QString id = term.section(u'=', 0, 0);
        DocumentData data{{u"id"_s, id}, {u"isCurrent"_s, false}};
        // For "undated=" nothing follows the sign, and the document is then written without the
        // field rather than with an empty one.
        if (!term.section(u'=', 1).isEmpty())
            data.insert(u"startDate"_s, term.section(u'=', 1));
        m_backend->set(u"Session/"_s + id, data);
    }
    const TermMoney money = await(FirebaseConnect().getTermMoney());
    QCOMPARE(money.previousTerm ? money.previousTerm->id.value_or(QString()) : QString(), before);
    // The number of weeks follows from the current term alone, so it stays at four whichever term
    // is found before it.
    QCOMPARE(money.weeks.size(), 4);
    // A term before without a start date can be named, but its weeks cannot be lined up, so they
    // carry no earlier amount.
    QCOMPARE(money.weeks.first().previous.has_value(), compared);
}

void TermMoneyTest::withoutACurrentTerm()
{
    // The term keeps its start date and is merely no longer current. Neither term is current now,
    // so nothing is expected even though the children, their group and the fee are still stored.
    m_backend->set(u"Session/now"_s, {{u"id"_s, u"now"_s}, {u"startDate"_s, u"2026-09-15"_s}, {u"isCurrent"_s, false}});
    const TermMoney money = await(FirebaseConnect().getTermMoney());
    QVERIFY(!money.term);
    QVERIFY(money.weeks.isEmpty());
    QCOMPARE(money.expected, qint64(0));
}

QTEST_GUILESS_MAIN(TermMoneyTest)
#include "tst_term_money.moc"
