// The front desk's jobs on both backends: fees, a family's account, a payment for
// several children with its numbered receipt, cancelling it, who still owes, and
// receipt numbers taken by two processes at once.

#include "core/clock.h"
#include "core/services/firebase_connect.h"
#include "core/services/receipt_numbers.h"
#include "support/helper_process.h"
#include "support/small_school.h"
#include "support/store_faults.h"
#include "support/store_fixture.h"
#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

// Needed for the QFETCH and addColumn calls that carry these types through the test tables.
Q_DECLARE_METATYPE(vantora::DeskPayment)
Q_DECLARE_METATYPE(vantora::PaymentFilter)

namespace {

const QString kRefused = kRefusedByStore;
// The account signed in by init(). Receipts must carry it as the one who received the money or
// cancelled.
const QString kStaff = u"desk@school.test"_s;


// Builds a payment of family p1. Amounts of lines are in hundredths, so 600000 stands for 6000,
// while a stored payment holds the text "6000".
DeskPayment deskPayment(const QList<DeskPayment::Line> &lines, const QString &method = u"cash"_s,
                        const QString &reference = {})
{
    return DeskPayment{u"p1"_s, lines, method, reference};
}

// Gives -1 for a student who isn't in the account. The balances expected in these tests are zero
// or more, so a missing child fails the comparison instead of crashing it.
qint64 balanceOf(const FamilyAccount &account, const QString &student)
{
    return account.child(student) ? account.child(student)->balance() : -1;
}

} // namespace

class FrontDeskTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { StoreFixture::addBackendRows(); }
    void init();
    void cleanup();

    void accountAddsUpFeesAndEveryKindOfPayment();
    void paymentForTwoChildrenWritesPaymentsAndANumberedReceipt();
    void deskPaymentRefusals_data();
    void deskPaymentRefusals();
    void cancellingRemovesThePaymentsAndKeepsTheReceipt();
    void outstandingListsWhoStillOwesWithTotals();
    void feesAreSetRemovedAndCopiedFromTheTermBefore();
    void twoProcessesTakeNumbersWithoutGapsOrRepeats();
    void paymentsComeNewestFirstAndFiltered_data();
    void paymentsComeNewestFirstAndFiltered();

private:
    // Valid only between init() and cleanup(), where m_backend is set.
    TempBackend &backend() { return *m_backend; }

    std::unique_ptr<TempBackend> m_backend;
};

// Gives every test the same school. Family p1 has Lea in g1 and Sami in g2, family p2 has Zoe in
// g1, and "now" is the current term after "old". With the fees set at the end, Lea and Zoe each
// owe 600000 and Sami 800000, and the sums in the tests rest on these numbers.
void FrontDeskTest::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    m_backend = std::make_unique<TempBackend>(backend);
    // Fixes the day that later appears in payment dates as "Tue, 12/15/2026" and in receipt
    // numbers as the 2026 prefix.
    Clock::setFixed(QDateTime(QDate(2026, 12, 15), QTime(9, 30), Qt::UTC));
    // Some of the data is odd on purpose. g2 has the level "Flayers", which must still find the
    // fee of "Flyers", and the three groups share one name, so only their identifiers tell them
    // apart. Lea's oldGroups entry links her to g0 of the earlier term.
    SmallSchool(*m_backend)
        .session(u"old"_s, false, {{u"startDate"_s, u"2026-02-01"_s}})
        .session(u"now"_s, true, {{u"startDate"_s, u"2026-09-15"_s}})
        .group(u"g1"_s, u"Group 1"_s, u"now"_s, u"Starters"_s, u"1"_s)
        .group(u"g2"_s, u"Group 1"_s, u"now"_s, u"Flayers"_s, u"2"_s)
        .group(u"g0"_s, u"Group 1"_s, u"old"_s, u"Starters"_s, u"1"_s)
        .parent(u"p1"_s, u"Amina"_s, u"Karim Larbi"_s, u"0555 526 589"_s)
        .parent(u"p2"_s, u"Sara"_s, u"Yacine Haddad"_s, u"0550 12 34 56"_s)
        .student(u"lea"_s, u"p1"_s, {{u"name"_s, u"Lea"_s}, {u"familyName"_s, u"Larbi"_s}, {u"group"_s, u"g1"_s},
                                     {u"oldGroups"_s, QVariantList{u"g0"_s}}})
        .student(u"sam"_s, u"p1"_s, {{u"name"_s, u"Sami"_s}, {u"familyName"_s, u"Larbi"_s}, {u"group"_s, u"g2"_s}})
        .student(u"zoe"_s, u"p2"_s, {{u"name"_s, u"Zoe"_s}, {u"familyName"_s, u"Haddad"_s}, {u"group"_s, u"g1"_s}});
    // The account must exist before it can sign in, and the fees are then set by a signed-in user.
    m_backend->createAccount(kStaff);
    m_backend->signIn(kStaff);
    // Each entry holds a level, a group and an amount. These leave the group empty, so the fee
    // applies to the whole level.
    await(FirebaseConnect().setFees({{u"Starters"_s, {}, 600000}, {u"Flyers"_s, {}, 800000}}));
}

void FrontDeskTest::cleanup()
{
    // Releases the fixed time, which is shared by the whole process, so that it doesn't leak into
    // a later test.
    Clock::setFixed(std::nullopt);
    m_backend.reset();
}

void FrontDeskTest::accountAddsUpFeesAndEveryKindOfPayment()
{
    // "Pay Session" counts, an unreadable legacy amount is listed and not counted, and a
    // payment of the term before counts in that term only.
    await(FirebaseConnect().recordPayment(u"lea"_s, u"1500"_s));
    // These two are written straight to the store, since they stand for records that the service
    // wouldn't produce at this date: an amount that is no number, and a payment of a past term.
    backend().set(u"Payment/legacy"_s, {{u"id"_s, u"legacy"_s}, {u"student"_s, u"sam"_s}, {u"amount"_s, u"half"_s},
                                        {u"sessionId"_s, u"now"_s}, {u"date"_s, u"Mon, 12/14/2026"_s}});
    backend().set(u"Payment/before"_s, {{u"id"_s, u"before"_s}, {u"student"_s, u"lea"_s}, {u"amount"_s, u"2000"_s},
                                        {u"sessionId"_s, u"old"_s}, {u"date"_s, u"Mon, 3/2/2026"_s}});
    // Without a term the account is that of the current one. It owes 600000 + 800000 and has
    // 150000 paid, which leaves 1250000; neither "half" nor the 2000 of the old term changes that.
    const FamilyAccount account = await(FirebaseConnect().getFamilyAccount(u"p1"_s));
    QCOMPARE(account.term.id, OptionalText(u"now"_s));
    QVERIFY(account.currentTerm);
    QCOMPARE(account.children.size(), 2);
    QCOMPARE(account.children.at(0).student.id, OptionalText(u"lea"_s)); // by name
    QCOMPARE(account.children.at(0).fee, std::optional<qint64>(600000));
    QCOMPARE(account.children.at(0).paid, qint64(150000));
    QCOMPARE(account.children.at(1).fee, std::optional<qint64>(800000)); // a group stored as "Flayers"
    QCOMPARE(account.children.at(1).unreadable.size(), 1);
    QCOMPARE(account.balance(), qint64(600000 + 800000 - 150000));
    QCOMPARE(account.terms.size(), 2);
    QCOMPARE(account.terms.first().id, OptionalText(u"now"_s));

    // For a past term, Lea's group comes from her oldGroups. Sami has none, so he is still listed
    // as a child but without a group.
    const FamilyAccount earlier = await(FirebaseConnect().getFamilyAccount(u"p1"_s, u"old"_s));
    QVERIFY(!earlier.currentTerm);
    QCOMPARE(earlier.child(u"lea"_s)->group->id, OptionalText(u"g0"_s));
    QCOMPARE(earlier.child(u"lea"_s)->paid, qint64(200000));
    QVERIFY(!earlier.child(u"sam"_s)->group);
}

void FrontDeskTest::paymentForTwoChildrenWritesPaymentsAndANumberedReceipt()
{
    // Lea pays her whole fee and Sami 300000 of his 800000, so one receipt covers a settled child
    // and one who still owes.
    const ReceiptModel receipt = await(FirebaseConnect().takeDeskPayment(
        deskPayment({{u"lea"_s, 600000}, {u"sam"_s, 300000}}, u"cheque"_s, u"CHQ-0042"_s)));
    QCOMPARE(receipt.number, OptionalText(u"2026-0001"_s));
    QCOMPARE(receipt.total, std::optional<qint64>(900000));
    // The balance is that of the whole family after the payment: 1400000 - 900000 = 500000, all of
    // it Sami's.
    QCOMPARE(receipt.balanceAfter, std::optional<qint64>(500000));
    QCOMPARE(receipt.receivedBy, OptionalText(kStaff));
    QCOMPARE(receipt.family, OptionalText(u"Karim Larbi & Amina"_s));
    QCOMPARE(receipt.lines.size(), 2);
    QCOMPARE(receipt.lines.at(1).studentName, u"Sami Larbi"_s);
    // Stored as read back, and each payment in the format the roster and the payments list read.
    QCOMPARE(ReceiptModel::fromJson(backend().get(u"Receipt/"_s + *receipt.id)->data).toJson(), receipt.toJson());
    const QList<Document> payments = backend().all(u"Payment"_s);
    QCOMPARE(payments.size(), 2);
    for (const Document &stored : payments) {
        const PaymentModel payment = PaymentModel::fromJson(stored.data);
        QCOMPARE(payment.sessionId, OptionalText(u"now"_s));
        QCOMPARE(payment.date, OptionalText(u"Tue, 12/15/2026"_s));
        QCOMPARE(payment.receipt, receipt.id);
        QCOMPARE(payment.method, OptionalText(u"cheque"_s));
        QCOMPARE(payment.reference, OptionalText(u"CHQ-0042"_s));
        // Accepts either amount for either payment, since the order in which the documents come
        // back isn't what is tested.
        QVERIFY(payment.amount == u"6000"_s || payment.amount == u"3000"_s);
    }
    // Sami counts as paid although he still owes 500000: a part payment is enough for this list.
    // Zoe has no payment at all.
    QCOMPARE(await(FirebaseConnect().getPaidStudents(u"now"_s, {u"lea"_s, u"sam"_s, u"zoe"_s})),
             (QSet<QString>{u"lea"_s, u"sam"_s}));
    const FamilyAccount account = await(FirebaseConnect().getFamilyAccount(u"p1"_s));
    QCOMPARE(balanceOf(account, u"lea"_s), qint64(0));
    QCOMPARE(balanceOf(account, u"sam"_s), qint64(500000));
    QCOMPARE(account.receipts.size(), 1);
    // The next receipt takes the next number; another family shares the year's numbers.
    const ReceiptModel next = await(FirebaseConnect().takeDeskPayment(DeskPayment{u"p2"_s, {{u"zoe"_s, 100}}, u"cash"_s, {}}));
    QCOMPARE(next.number, OptionalText(u"2026-0002"_s));
}

// Each row breaks one rule and leaves the rest valid, so the message shows which check refused it.
// The last row passes all the checks and fails only when the store refuses to write the receipt.
void FrontDeskTest::deskPaymentRefusals_data()
{
    QTest::addColumn<DeskPayment>("payment");
    QTest::addColumn<bool>("termIsCurrent");
    QTest::addColumn<QString>("refusedCollection");
    QTest::addColumn<QString>("failure");
    const QList<DeskPayment::Line> lea{{u"lea"_s, 1000}};
    QTest::newRow("no current term") << deskPayment(lea) << false << QString() << u"No session is current"_s;
    QTest::newRow("no child chosen") << deskPayment({}) << true << QString() << u"at least one child"_s;
    QTest::newRow("nothing to pay") << deskPayment({{u"lea"_s, 0}}) << true << QString() << u"more than nothing"_s;
    // Lea's line is fine by itself. Zoe belongs to p2, and her line must stop the whole payment.
    QTest::newRow("another family's child") << deskPayment({{u"lea"_s, 100}, {u"zoe"_s, 100}}) << true << QString()
                                            << u"not a child of this family"_s;
    QTest::newRow("unknown method") << deskPayment(lea, u"barter"_s) << true << QString() << u"Choose how"_s;
    // A reference made only of spaces counts as missing.
    QTest::newRow("a transfer without reference") << deskPayment(lea, u"transfer"_s, u"  "_s) << true << QString()
                                                  << u"needs its reference"_s;
    QTest::newRow("the receipt refused part-way") << deskPayment(lea) << true << u"Receipt"_s << kRefused;
}

void FrontDeskTest::deskPaymentRefusals()
{
    QFETCH(DeskPayment, payment);
    QFETCH(bool, termIsCurrent);
    QFETCH(QString, refusedCollection);
    QFETCH(QString, failure);
    // The term is ended before any write is refused, so the preparation itself can't be hit by the
    // refusal.
    if (!termIsCurrent)
        await(FirebaseConnect().endCurrentSession());
    if (!refusedCollection.isEmpty())
        QVERIFY(refuseWritesTo(backend(), refusedCollection));
    const QString message = failureOf(FirebaseConnect().takeDeskPayment(payment));
    QVERIFY2(message.contains(failure), qPrintable(message));
    // A refusal must leave nothing behind. If payments were stored without their receipt, the
    // family would be credited with no proof of it, and a counter that had moved would leave a gap
    // in the numbers.
    QVERIFY(backend().all(u"Payment"_s).isEmpty());
    QVERIFY(backend().all(u"Receipt"_s).isEmpty());
    QVERIFY(backend().all(u"ReceiptCounter"_s).isEmpty());
}

void FrontDeskTest::cancellingRemovesThePaymentsAndKeepsTheReceipt()
{
    const ReceiptModel receipt = await(FirebaseConnect().takeDeskPayment(deskPayment({{u"lea"_s, 600000}})));
    // The blank reason is refused first, and the receipt must remain open for the real
    // cancellation that follows.
    QVERIFY(failureOf(FirebaseConnect().cancelReceipt(*receipt.id, u" "_s)).contains(u"Say why"_s));
    const ReceiptModel cancelled = await(FirebaseConnect().cancelReceipt(*receipt.id, u"Paid twice by mistake"_s));
    QVERIFY(cancelled.isCancelled());
    QVERIFY(backend().all(u"Payment"_s).isEmpty());
    // Reads the receipt again from the store, since the returned one alone wouldn't prove that the
    // cancellation was saved.
    const ReceiptModel stored = await(FirebaseConnect().getReceipt(*receipt.id));
    QVERIFY(stored.isCancelled());
    QCOMPARE(stored.cancelReason, OptionalText(u"Paid twice by mistake"_s));
    QCOMPARE(stored.cancelledBy, OptionalText(kStaff));
    QCOMPARE(stored.number, receipt.number);
    QCOMPARE(stored.lines, receipt.lines);
    // With the payment gone, Lea owes her full fee again. The account needs no separate
    // correction, because balances are summed from the payments.
    QCOMPARE(balanceOf(await(FirebaseConnect().getFamilyAccount(u"p1"_s)), u"lea"_s), qint64(600000));
    // Cancelling twice is an error, and so the first reason can't be overwritten.
    QVERIFY(failureOf(FirebaseConnect().cancelReceipt(*receipt.id, u"again"_s)).contains(u"cancelled already"_s));
    // The number is not given again.
    QCOMPARE(await(FirebaseConnect().takeDeskPayment(deskPayment({{u"lea"_s, 100}}))).number, OptionalText(u"2026-0002"_s));
}

void FrontDeskTest::outstandingListsWhoStillOwesWithTotals()
{
    // Lea is settled and Sami has 600000 left. Zoe's payment below can't be read as a number, so
    // it is counted as unreadable and she still owes all of her 600000.
    await(FirebaseConnect().takeDeskPayment(deskPayment({{u"lea"_s, 600000}, {u"sam"_s, 200000}})));
    await(FirebaseConnect().recordPayment(u"zoe"_s, u"not a number"_s));
    const Outstanding outstanding = await(FirebaseConnect().getOutstanding());
    QCOMPARE(outstanding.children, 3);
    // The totals must agree with each other: 2000000 expected - 800000 collected = 1200000
    // outstanding.
    QCOMPARE(outstanding.expected, qint64(600000 + 800000 + 600000));
    QCOMPARE(outstanding.collected, qint64(800000));
    QCOMPARE(outstanding.outstanding, qint64(600000 + 600000));
    QCOMPARE(outstanding.unreadablePayments, 1);
    // Each row is flattened to "student:owed:family" and the list is sorted, so the test doesn't
    // depend on the order of the rows. Lea is absent because she owes nothing.
    QStringList owing;
    for (const OutstandingRow &row : outstanding.rows)
        owing.append(row.student.id.value_or(QString()) + u":"_s + QString::number(row.owed()) + u":"_s
                     + row.parent.familyName.value_or(QString()));
    owing.sort();
    QCOMPARE(owing, (QStringList{u"sam:600000:Karim Larbi"_s, u"zoe:600000:Yacine Haddad"_s}));
}

void FrontDeskTest::feesAreSetRemovedAndCopiedFromTheTermBefore()
{
    // This entry names a group instead of a level. The fee of a group wins over that of its level,
    // so Lea's balance falls from 600000 to 450000.
    await(FirebaseConnect().setFees({{{}, u"g1"_s, 450000}}));
    QCOMPARE(balanceOf(await(FirebaseConnect().getFamilyAccount(u"p1"_s)), u"lea"_s), qint64(450000));
    const FeeSchedule schedule = await(FirebaseConnect().getFeeSchedule());
    QCOMPARE(schedule.groupFee(u"g1"_s), std::optional<qint64>(450000));
    QCOMPARE(schedule.levelFee(u"Flyers"_s), std::optional<qint64>(800000));
    // Only g1 and g2 are in the current term; g0 belongs to the old one.
    QCOMPARE(schedule.groups.size(), 2);
    QVERIFY(schedule.hasTermBefore);
    // A group of another term is refused, and with it the whole change.
    const QString refused = failureOf(FirebaseConnect().setFees({{u"KET"_s, {}, 1}, {{}, u"g0"_s, 1}}));
    QVERIFY2(refused.contains(u"not a group of the current term"_s), qPrintable(refused));
    QVERIFY(!await(FirebaseConnect().getFeeSchedule()).levelFee(u"KET"_s));
    // An amount of nullopt removes the fee of the group, and the 600000 of the level applies
    // again. A zero would be an amount, not a removal.
    await(FirebaseConnect().setFees({{{}, u"g1"_s, std::nullopt}}));
    QCOMPARE(balanceOf(await(FirebaseConnect().getFamilyAccount(u"p1"_s)), u"lea"_s), qint64(600000));

    // A new term takes the levels' fees of the one before, once.
    await(FirebaseConnect().openSession(u"next"_s, {{u"id"_s, u"next"_s}, {u"isCurrent"_s, true},
                                                    {u"startDate"_s, u"2027-01-10"_s}, {u"endDate"_s, u"2027-03-30"_s}}));
    // Opening a term copies no fees by itself; that takes the call below.
    QVERIFY(await(FirebaseConnect().getFees()).isEmpty());
    QCOMPARE(await(FirebaseConnect().copyPreviousFees()), 2);
    QStringList levels;
    for (const FeeModel &fee : await(FirebaseConnect().getFees()))
        levels.append(fee.level.value_or(QString()) + u"="_s + QString::number(fee.amount.value_or(-1)));
    levels.sort();
    QCOMPARE(levels, (QStringList{u"Flyers=800000"_s, u"Starters=600000"_s}));
    // The second call finds both levels set already and copies nothing, so repeating it does no
    // harm.
    QCOMPARE(await(FirebaseConnect().copyPreviousFees()), 0);
}

void FrontDeskTest::twoProcessesTakeNumbersWithoutGapsOrRepeats()
{
    constexpr int Each = 15;
    // The settings file leads both helpers to the backend of this test, where each takes 15
    // payments for Lea.
    const QStringList args{u"desk-payments"_s, backend().settingsFile(), u"p1"_s, u"lea"_s, QString::number(Each)};
    // Both are started before either is waited for. Waiting for the first at once would run them
    // one after the other, and they would never compete for a number.
    const auto first = HelperProcess::helper(args);
    const auto second = HelperProcess::helper(args);
    QVERIFY(first->finish());
    QVERIFY(second->finish());
    QCOMPARE(first->exitCode(), 0);
    QCOMPARE(second->exitCode(), 0);
    // Neither process gets a fixed range, so only the merged list can be checked. Sorting it as
    // text works because the numbers are padded with zeros, as in "2026-0001".
    QStringList numbers = first->outputLines() + second->outputLines();
    numbers.sort();
    // The helpers run on the machine's clock.
    const int year = ReceiptNumbers::schoolYearOf(QDate::currentDate());
    QStringList expected;
    for (int n = 1; n <= 2 * Each; ++n)
        expected.append(ReceiptNumbers::number(year, n));
    // Expects exactly the numbers 1 to 30: a repeat or a gap would both change the list.
    QCOMPARE(numbers, expected);
    QCOMPARE(backend().all(u"Receipt"_s).size(), 2 * Each);
    QCOMPARE(backend().all(u"Payment"_s).size(), 2 * Each);
}

// The rows vary the page size as well as the filter, since filtering must not lose or repeat a
// payment where one page ends and the next begins.
void FrontDeskTest::paymentsComeNewestFirstAndFiltered_data()
{
    QTest::addColumn<PaymentFilter>("filter");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<QStringList>("expected");
    // "desk" was taken at the desk on 12/15 at 09:30; the others are "Pay Session"
    // payments of their day, one without a readable date.
    const QStringList all{u"desk"_s, u"dec15"_s, u"dec14"_s, u"nov2"_s, u"undated"_s};
    QTest::newRow("newest first, one page") << PaymentFilter{} << 50 << all;
    QTest::newRow("newest first, pages of two") << PaymentFilter{} << 2 << all;
    QTest::newRow("from a day") << PaymentFilter{QDate(2026, 12, 14), {}, {}} << 2
                                << QStringList{u"desk"_s, u"dec15"_s, u"dec14"_s};
    // The undated payment comes last without a filter, but a filter with a day at either end
    // leaves it out, since it can't be placed in time.
    QTest::newRow("up to a day") << PaymentFilter{{}, QDate(2026, 12, 14), {}} << 50 << QStringList{u"dec14"_s, u"nov2"_s};
    QTest::newRow("one day") << PaymentFilter{QDate(2026, 12, 15), QDate(2026, 12, 15), {}} << 1
                             << QStringList{u"desk"_s, u"dec15"_s};
    QTest::newRow("by method") << PaymentFilter{{}, {}, u"cheque"_s} << 2 << QStringList{u"desk"_s};
}

void FrontDeskTest::paymentsComeNewestFirstAndFiltered()
{
    QFETCH(PaymentFilter, filter);
    QFETCH(int, pageSize);
    QFETCH(QStringList, expected);
    // Writes a payment with a day but no time of recording and no method, so the filter by method
    // must pass over it.
    const auto payment = [this](const QString &id, const QString &date) {
        backend().set(u"Payment/"_s + id, {{u"id"_s, id}, {u"student"_s, u"zoe"_s}, {u"amount"_s, u"100"_s},
                                            {u"sessionId"_s, u"now"_s}, {u"date"_s, date}});
    };
    payment(u"nov2"_s, u"Mon, 11/2/2026"_s);
    payment(u"undated"_s, u"last week"_s);
    payment(u"dec15"_s, u"Tue, 12/15/2026"_s);
    payment(u"dec14"_s, u"Mon, 12/14/2026"_s);
    // Taken through the service to get a real receipt. Its payment has an identifier the table
    // can't know beforehand, so it is replaced below by one called "desk" that points to the same
    // receipt.
    const ReceiptModel receipt = await(FirebaseConnect().takeDeskPayment(deskPayment({{u"lea"_s, 100}}, u"cheque"_s, u"7"_s)));
    backend().remove(u"Payment/"_s + receipt.lines.first().payment);
    // recordedAt gives this payment a time within its day, and it must come before "dec15", which
    // has only the date.
    backend().set(u"Payment/desk"_s, {{u"id"_s, u"desk"_s}, {u"student"_s, u"lea"_s}, {u"amount"_s, u"100"_s},
                                      {u"sessionId"_s, u"now"_s}, {u"date"_s, u"Tue, 12/15/2026"_s},
                                      {u"method"_s, u"cheque"_s}, {u"receipt"_s, *receipt.id},
                                      {u"recordedAt"_s, QDateTime(QDate(2026, 12, 15), QTime(9, 30), Qt::UTC)}});
    QStringList shown;
    QString cursor;
    // The limit keeps a cursor that never runs out from hanging the test; five payments in pages
    // of two need only three rounds. A list cut short or repeated then fails the last comparison.
    for (int pages = 0; pages < 20; ++pages) {
        const PaymentsPage page = await(FirebaseConnect().getPaymentsNewestFirst(cursor, pageSize, filter));
        QVERIFY(page.payments.size() <= pageSize);
        for (const PaymentModel &p : page.payments)
            shown.append(p.id.value_or(QString()));
        // An empty cursor marks the last page. Passed on, it would start again from the newest
        // payment, as it does in the first round.
        if (page.next.isEmpty())
            break;
        cursor = page.next;
    }
    QCOMPARE(shown, expected);
}

QTEST_GUILESS_MAIN(FrontDeskTest)
#include "tst_front_desk.moc"
