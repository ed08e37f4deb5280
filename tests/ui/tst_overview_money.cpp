// The term's money on the overview, on a small school with fees and payments in this
// term and the one before: the weeks, the line, the donut and the outstanding figure are
// those the store holds (added up here from its documents), the outstanding figure opens
// the Outstanding page, the page follows another program's payment and fee, and a payment that
// cannot be read gives a message in place of the money while the rest stays shown.

#include "const/load_state_view.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/model/payment_model.h"
#include "core/model/student_model.h"
#include "harness/ui_harness.h"
#include "screens/custom_screen1.h"
#include "support/small_school.h"
#include "toolkit/chart_with_table.h"
#include "views/overview_view.h"
#include "views/overview_view_figure_tile.h"
#include "views/overview_view_level_chart.h"
#include "views/overview_view_levels_model.h"
#include "views/overview_view_money_donut.h"
#include "views/overview_view_money_model.h"
#include "views/overview_view_payments_chart.h"
#include "views/overview_view_weeks_model.h"

#include <QAccessible>
#include <QJsonObject>
#include <QLabel>
#include <QTableView>
#include <QTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

namespace {

// Both dates must agree with the startDate that init() gives sessions s1 and s0: weeks are counted
// from these constants, not from the stored sessions.
const QDate kTermStart(2026, 9, 14);
const QDate kBeforeStart(2026, 2, 2);
// The fee document holds cents as an integer, while a payment's amount is text in units, such as
// "250.50", so payments are turned into cents before the two are compared.
constexpr qint64 kFee = 100000; // 1,000.00 in cents

// What the page should show, summed here apart from the views, so that a mistake in their sums
// does not slip into the expected values too.
struct Added
{
    QList<qint64> weeks;  // this term's, in cents
    QList<qint64> before; // the term before's, the same weeks
    qint64 collected = 0; // by this term's children
    qint64 outstanding = 0;
};

// Added up from the documents: the week of a payment from its date, the fee of every
// child in a group of the term, what each still owes.
Added addedFromTheStore(TempBackend &backend, int weeks)
{
    Added added;
    // Both lists get their full length at once, so a week without payments stays as 0 and the
    // indexing below is in range for a week under the limit.
    added.weeks.fill(0, weeks);
    added.before.fill(0, weeks);
    QHash<QString, qint64> paid;
    for (const Document &payment : backend.all(PaymentModel::collection())) {
        // Rounded rather than cut off: a product such as 0.29 * 100 falls just under 29 in
        // floating point and would lose a cent.
        const qint64 cents = qRound64(payment.data.value(u"amount"_s).toString().toDouble() * 100);
        const QDate day = date_text::parseYMEd(payment.data.value(u"date"_s).toString());
        const bool now = payment.data.value(u"sessionId"_s).toString() == u"s1"_s;
        // A day before the start gives a negative count and is held at week 0, so 9/10, four days
        // early, lands in the first week. 9/30 is 16 days in, and 16 / 7 gives index 2, the third
        // week.
        const qint64 week = std::max<qint64>(0, (now ? kTermStart : kBeforeStart).daysTo(day) / 7);
        // A payment after the last week asked for is left out of the line, yet it still counts
        // below as paid by its student.
        if (week < weeks)
            (now ? added.weeks : added.before)[week] += cents;
        if (now)
            paid[payment.data.value(u"student"_s).toString()] += cents;
    }
    for (const Document &student : backend.all(StudentModel::collection())) {
        // Dina, in old1, has no fee this term: her 700 and 300 appear in the earlier line and
        // nowhere in the two totals.
        if (!student.data.value(u"group"_s).toString().startsWith(u"now"_s))
            continue;
        added.collected += paid.value(student.id);
        // Held at 0 child by child, so that paying too much never lowers what the others owe. sA
        // paid 1000 and owes 0, sB owes 749.50, and sC, missing from the hash, reads as 0 paid and
        // owes 1000: 1749.50 together.
        added.outstanding += std::max<qint64>(0, kFee - paid.value(student.id));
    }
    return added;
}

// The chart's values are in units, not cents: 25050 becomes 250.5.
QList<qreal> inUnits(const QList<qint64> &cents)
{
    QList<qreal> units;
    for (const qint64 value : cents)
        units.append(qreal(value) / 100);
    return units;
}

} // namespace

class OverviewMoneyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void moneyIsTheStores();
    void outstandingOpensItsPage();
    void followsAnotherProgramsPaymentAndFee();
    void unreadablePaymentGivesAMessage();

private:
    void pay(const QString &id, const QString &student, const QString &sessionId, const QDate &day,
             const QString &amount);
    OverviewView *openOverview();

    std::unique_ptr<UiHarness> m_ui;
};

// Seeds the same school for each test. The clock is fixed before the harness exists, so that
// nothing in it starts with today's real date, and the documents are written before signing in.
void OverviewMoneyTest::init()
{
    // The term's fourth week.
    Clock::setFixed(QDateTime(QDate(2026, 10, 8), QTime(10, 0), Qt::UTC));
    m_ui = std::make_unique<UiHarness>();
    SmallSchool(m_ui->backend())
        .session(u"s1"_s, true, {{u"startDate"_s, u"2026-09-14"_s}, {u"endDate"_s, u"2027-01-29"_s}})
        .session(u"s0"_s, false, {{u"startDate"_s, u"2026-02-02"_s}, {u"endDate"_s, u"2026-06-30"_s}})
        .parent(u"p1"_s, u"Nadia"_s, u"Saidi"_s, u"0550111111"_s)
        .group(u"now1"_s, u"Group 1"_s, u"s1"_s, u"Starters"_s, u"1"_s)
        .group(u"old1"_s, u"Group 1"_s, u"s0"_s, u"Starters"_s, u"1"_s)
        .student(u"sA"_s, u"p1"_s, SmallSchool::studentFields(u"Amel"_s, u"now1"_s))
        .student(u"sB"_s, u"p1"_s, SmallSchool::studentFields(u"Bilal"_s, u"now1"_s))
        .student(u"sC"_s, u"p1"_s, SmallSchool::studentFields(u"Chloé"_s, u"now1"_s))
        .student(u"sD"_s, u"p1"_s, SmallSchool::studentFields(u"Dina"_s, u"old1"_s));
    // One fee for the level Starters of s1, the level of group now1, so each of the three children
    // there owes 1,000.00. The term before gets no fee document.
    m_ui->backend().set(u"Fee/s1-level-Starters"_s, {{u"id"_s, u"s1-level-Starters"_s}, {u"sessionId"_s, u"s1"_s},
                                                      {u"level"_s, u"Starters"_s}, {u"amount"_s, kFee}});
    pay(u"a1"_s, u"sA"_s, u"s1"_s, QDate(2026, 9, 10), u"400"_s); // before the start: the first week
    pay(u"a2"_s, u"sA"_s, u"s1"_s, QDate(2026, 9, 30), u"600"_s);
    pay(u"b1"_s, u"sB"_s, u"s1"_s, QDate(2026, 10, 6), u"250.50"_s);
    pay(u"d1"_s, u"sD"_s, u"s0"_s, QDate(2026, 2, 3), u"700"_s);
    pay(u"d2"_s, u"sD"_s, u"s0"_s, QDate(2026, 2, 17), u"300"_s);
    m_ui->seedAdministrator();
    QVERIFY(m_ui->startSignedIn());
}

// The fixed clock is static and outlives the harness, so it is released here, after the harness
// that relied on it is gone.
void OverviewMoneyTest::cleanup()
{
    m_ui.reset();
    Clock::setFixed(std::nullopt);
}

// Takes the amount as text in units and stores it unchanged, and writes the date in the form that
// addedFromTheStore() parses back.
void OverviewMoneyTest::pay(const QString &id, const QString &student, const QString &sessionId, const QDate &day,
                            const QString &amount)
{
    m_ui->backend().set(u"Payment/"_s + id, {{u"id"_s, id}, {u"student"_s, student}, {u"amount"_s, amount},
                                              {u"sessionId"_s, sessionId}, {u"date"_s, date_text::yMEd(day)}});
}

// Opens the page from the side bar and waits until its money has settled, as content or as a
// message. Gives null when the entry or the view is not found. Callers must drop pointers into an
// earlier overview and use the one returned.
OverviewView *OverviewMoneyTest::openOverview()
{
    // The entry is found by its title's place in the list, so the tests hold when the side bar is
    // reordered.
    QWidget *entry = m_ui->find(u"sideBarItem_%1"_s.arg(CustomScreen1::itemTitles().indexOf(u"The School at a Glance"_s)));
    if (!entry)
        return nullptr;
    UiHarness::click(entry);
    OverviewView *view = nullptr;
    UiHarness::waitFor([&] {
        view = m_ui->find<OverviewView>(u"overviewView"_s);
        return view && view->moneyState()->state() != LoadStateView::State::Loading;
    });
    return view;
}

void OverviewMoneyTest::moneyIsTheStores()
{
    OverviewView *view = openOverview();
    QVERIFY(view);
    QCOMPARE(view->moneyState()->state(), LoadStateView::State::Content);
    // Four weeks, because the fixed day, 10/8, is 24 days after the start and 24 / 7 gives index
    // 3. The line stops at the current week.
    const Added added = addedFromTheStore(m_ui->backend(), 4);
    // Written out by hand to check the helper itself before the chart is compared with it: 400 in
    // week 1, 600 in week 3, 250.50 in week 4.
    QCOMPARE(added.weeks, (QList<qint64>{40000, 0, 60000, 25050}));
    QCOMPARE(view->paymentsChart()->lineValues(), (QList<QList<qreal>>{inUnits(added.weeks), inUnits(added.before)}));
    QCOMPARE(view->outstandingTile()->figure(), u"1,749.50 DZD"_s);
    QCOMPARE(added.outstanding, qint64(174950));
    QCOMPARE(view->moneyDonut()->sliceLabels(), (QStringList{u"Collected: 1,250.50 DZD"_s, u"Outstanding: 1,749.50 DZD"_s}));
    QCOMPARE(added.collected, qint64(125050));

    // The table says the same, a row read whole.
    ChartWithTable *weeks = view->paymentsChart()->panel();
    UiHarness::click(m_ui->find(u"weeksTableToggle"_s));
    QVERIFY(weeks->showsTable() && weeks->table()->isVisible());
    // Child 2 is the third row. Its week starts 14 days after 9/14, on 9/28, and the 300.00 beside
    // it was paid on 2/17, 15 days into the earlier term.
    QCOMPARE(QAccessible::queryAccessibleInterface(weeks->table())->child(2)->text(QAccessible::Name),
             u"Week 3, from 9/28/2026: 600.00 DZD; the term before, 300.00 DZD"_s);
    // The first two lines of the tab-separated text: the headings and week 1.
    QCOMPARE(weeks->figuresText().section(u'\n', 0, 1),
             u"Week\tFrom\tThis term\tThe term before\n1\t9/14/2026\t400.00 DZD\t700.00 DZD"_s);
}

void OverviewMoneyTest::outstandingOpensItsPage()
{
    OverviewView *view = openOverview();
    QVERIFY(view);
    UiHarness::click(view->outstandingTile());
    QTRY_VERIFY(m_ui->find(u"outstandingView"_s));
    // The overview must be gone before it is opened again, or openOverview() could find the old
    // one.
    QVERIFY(!m_ui->find(u"overviewView"_s));

    // The donut's table, by keyboard: Enter on the outstanding row.
    view = openOverview();
    QVERIFY(view);
    UiHarness::click(m_ui->find(u"moneyTableToggle"_s));
    QTableView *table = view->moneyDonut()->panel()->table();
    // Enter on the collected row must lead nowhere. It is tried first, while the overview is still
    // there to be checked.
    table->setCurrentIndex(table->model()->index(OverviewViewMoneyModel::Collected, 0));
    QTest::keyClick(table, Qt::Key_Return);
    QVERIFY(m_ui->find(u"overviewView"_s));
    table->setCurrentIndex(table->model()->index(OverviewViewMoneyModel::Outstanding, 0));
    QTest::keyClick(table, Qt::Key_Return);
    QTRY_VERIFY(m_ui->find(u"outstandingView"_s));

    // A screen reader's "Press" on the row, named whole.
    view = openOverview();
    QVERIFY(view);
    // Taken anew, since the table used above belonged to the overview that has been left.
    table = view->moneyDonut()->panel()->table();
    QAccessibleInterface *rows = QAccessible::queryAccessibleInterface(table);
    QCOMPARE(rows->childCount(), 2);
    QAccessibleInterface *outstanding = rows->child(OverviewViewMoneyModel::Outstanding);
    QCOMPARE(outstanding->text(QAccessible::Name), u"Outstanding: 1,749.50 DZD"_s);
    // The row must offer the press action by name as well as carry it out, because a screen reader
    // lists the actions before it calls one.
    QVERIFY(outstanding->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    outstanding->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(m_ui->find(u"outstandingView"_s));
}

void OverviewMoneyTest::followsAnotherProgramsPaymentAndFee()
{
    OverviewView *view = openOverview();
    QVERIFY(view);
    QVERIFY(m_ui->setInAnotherProcess(u"Payment/c1"_s, {{u"id"_s, u"c1"_s}, {u"student"_s, u"sC"_s},
                                                       {u"amount"_s, u"1000"_s}, {u"sessionId"_s, u"s1"_s},
                                                       {u"date"_s, date_text::yMEd(QDate(2026, 9, 22))}}));
    // sC's 1000 clears that debt and leaves sB's 749.50. The payment of 9/22 is 8 days in, so the
    // second week goes from 0 to 1000.
    QTRY_COMPARE_WITH_TIMEOUT(view->outstandingTile()->figure(), u"749.50 DZD"_s, 3000);
    QCOMPARE(view->paymentsChart()->lineValues().first(), (QList<qreal>{400, 1000, 600, 250.5}));
    // A fee stored as a fraction, which cannot be read: what is shown stays, and says so.
    QJsonObject fee{{u"id"_s, u"s1-level-Starters"_s}, {u"sessionId"_s, u"s1"_s}, {u"level"_s, u"Starters"_s},
                    {u"amount"_s, 1500.5}};
    QVERIFY(m_ui->setInAnotherProcess(u"Fee/s1-level-Starters"_s, fee));
    // Looked up as a child of the view, which also finds a hidden label, so the pointer can be
    // taken before the note appears.
    const QLabel *note = view->findChild<QLabel *>(u"moneyNote"_s);
    QVERIFY(note);
    QTRY_VERIFY_WITH_TIMEOUT(note->isVisible() && note->text().startsWith(u"These figures could not be brought up to date: "_s)
                                 && note->text().contains(u"Fee/s1-level-Starters"_s),
                             3000);
    QCOMPARE(view->outstandingTile()->figure(), u"749.50 DZD"_s);
    // The fee raised elsewhere: each child owes 500.00 more, and the warning goes.
    fee.insert(u"amount"_s, QJsonObject{{u"$integer"_s, u"150000"_s}});
    QVERIFY(m_ui->setInAnotherProcess(u"Fee/s1-level-Starters"_s, fee));
    // At 1500 a child, sA owes 500, sB 1249.50 and sC 500, which makes 2249.50. The good fee has
    // to replace the failed reading without the page being opened again.
    QTRY_COMPARE_WITH_TIMEOUT(view->outstandingTile()->figure(), u"2,249.50 DZD"_s, 3000);
    QVERIFY(!note->text().contains(u"could not be brought up to date"_s));
}

void OverviewMoneyTest::unreadablePaymentGivesAMessage()
{
    // An amount stored as a number, which no program of the school writes.
    m_ui->backend().set(u"Payment/bad"_s, {{u"id"_s, u"bad"_s}, {u"student"_s, u"sA"_s}, {u"amount"_s, 12},
                                           {u"sessionId"_s, u"s1"_s}, {u"date"_s, u"Mon, 9/14/2026"_s}});
    // The payment is already stored when the page first loads, so there are no earlier figures to
    // keep and the message takes their place, unlike a failure that comes while the money is
    // shown.
    OverviewView *view = openOverview();
    QVERIFY(view);
    QCOMPARE(view->moneyState()->state(), LoadStateView::State::Message);
    QVERIFY(view->moneyState()->message()->text().contains(u"Payment/bad"_s));
    // A dash and not 0, which would read as nothing owed.
    QCOMPARE(view->outstandingTile()->figure(), u"–"_s);
    // Retried because openOverview() waits for the money alone. The level chart may fill later,
    // and must do so despite the bad payment.
    QTRY_VERIFY(view->levelChart()->model()->rowCount() > 0);
}

QTEST_MAIN(OverviewMoneyTest)
#include "tst_overview_money.moc"
