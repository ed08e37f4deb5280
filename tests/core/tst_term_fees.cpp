// The front desk's arithmetic: amounts read and written exactly, and what a child owes
// for a term from its groups, the fees and its payments.

#include "core/money.h"
#include "core/services/receipt_numbers.h"
#include "core/services/term_fees.h"

#include <QTest>

using namespace vantora;
using namespace Qt::StringLiterals;

// Lets the optional travel in a QVariant, which the columns of the test tables and QFETCH need.
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// The sublevel and name are the same for every group; the cases differ only in identifier, term
// and level.
GroupModel group(const QString &id, const QString &session, const QString &level)
{
    GroupModel g;
    g.id = id;
    g.sessionId = session;
    g.level = level;
    g.sublevel = u"1"_s;
    g.name = u"Group 1"_s;
    return g;
}

// A fee for a whole level: the group stays unset, and the identifier is made from the term and the
// level.
FeeModel levelFee(const QString &session, const QString &level, qint64 amount)
{
    FeeModel fee;
    fee.id = FeeModel::levelFeeId(session, level);
    fee.sessionId = session;
    fee.level = level;
    fee.amount = amount;
    return fee;
}

// A fee for a single group: here the level stays unset, and the identifier comes from the term and
// the group.
FeeModel groupFee(const QString &session, const QString &groupId, qint64 amount)
{
    FeeModel fee;
    fee.id = FeeModel::groupFeeId(session, groupId);
    fee.sessionId = session;
    fee.group = groupId;
    fee.amount = amount;
    return fee;
}

// The amount is text, as a person would type it, so a case can also pass one that cannot be read.
// The identifier is built from it, so two payments in one row need different amounts to stay
// distinct.
PaymentModel payment(const QString &student, const QString &session, const QString &amount)
{
    PaymentModel p;
    p.id = u"pay-"_s + amount;
    p.student = student;
    p.sessionId = session;
    p.amount = amount;
    return p;
}

} // namespace

// The rows of a _data method feed the method of the same name. No case keeps state for another, as
// each builds its own models.
class TermFeesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void amountsAreReadExactly_data();
    void amountsAreReadExactly();
    void amountsAreWrittenExactly_data();
    void amountsAreWrittenExactly();
    void whatAChildOwes_data();
    void whatAChildOwes();
    void theTermsGroupIsFoundAmongEarlierOnes();
    void receiptNumbersRunPerSchoolYear();
};

void TermFeesTest::amountsAreReadExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    // The amount in the currency's smallest unit. An empty optional means that the text must be
    // refused.
    QTest::addColumn<std::optional<qint64>>("minor");
    QTest::newRow("whole") << u"4500"_s << 2 << std::optional<qint64>(450000);
    QTest::newRow("blanks group thousands") << u" 4 500 "_s << 2 << std::optional<qint64>(450000);
    // A single digit after the point means tenths: 4500 times 100, plus 50, gives 450050.
    QTest::newRow("decimal point") << u"4500.5"_s << 2 << std::optional<qint64>(450050);
    QTest::newRow("decimal comma") << u"4500,25"_s << 2 << std::optional<qint64>(450025);
    QTest::newRow("no decimals in the currency") << u"4500"_s << 0 << std::optional<qint64>(4500);
    // The comma is a decimal separator, and three digits after it are more than the two allowed.
    // Reading it as 4500 or as 4.5 would be a guess, so it is refused.
    QTest::newRow("too many decimals is not guessed") << u"4,500"_s << 2 << std::optional<qint64>();
    QTest::newRow("two separators") << u"4.500,00"_s << 2 << std::optional<qint64>();
    QTest::newRow("words") << u"about 300"_s << 2 << std::optional<qint64>();
    QTest::newRow("a sign") << u"-300"_s << 2 << std::optional<qint64>();
    QTest::newRow("nothing after the point") << u"300."_s << 2 << std::optional<qint64>();
    QTest::newRow("empty") << u"  "_s << 2 << std::optional<qint64>();
    // In cents this is 123456789012300, which a qint64 holds easily, so the refusal comes from a
    // limit on amounts and not from overflow.
    QTest::newRow("absurdly large") << u"1234567890123"_s << 2 << std::optional<qint64>();
}

void TermFeesTest::amountsAreReadExactly()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(std::optional<qint64>, minor);
    // Optionals are compared, so a refused text cannot pass for an amount of zero.
    QCOMPARE(Money(u"DZD"_s, decimals).parse(text), minor);
}

void TermFeesTest::amountsAreWrittenExactly_data()
{
    QTest::addColumn<qint64>("minor");
    // The plain form has no thousands separators and drops trailing zeros; the display form groups
    // thousands, keeps both decimals and adds the currency.
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("display");
    QTest::newRow("whole") << qint64(450000) << u"4500"_s << u"4,500.00 DZD"_s;
    // The zero before the 5 must survive: without it, 5 cents would read as 50.
    QTest::newRow("cents") << qint64(450005) << u"4500.05"_s << u"4,500.05 DZD"_s;
    QTest::newRow("tenths") << qint64(450050) << u"4500.5"_s << u"4,500.50 DZD"_s;
    QTest::newRow("credit") << qint64(-15000) << u"-150"_s << u"-150.00 DZD"_s;
    QTest::newRow("millions") << qint64(123456789) << u"1234567.89"_s << u"1,234,567.89 DZD"_s;
    QTest::newRow("nothing") << qint64(0) << u"0"_s << u"0.00 DZD"_s;
}

void TermFeesTest::amountsAreWrittenExactly()
{
    QFETCH(qint64, minor);
    QFETCH(QString, plain);
    QFETCH(QString, display);
    const Money money(u"DZD"_s, 2);
    QCOMPARE(money.plain(minor), plain);
    QCOMPARE(money.display(minor), display);
    // What plain writes, parse must read back to the same number. Negative amounts are the
    // exception, because parse refuses a sign.
    QCOMPARE(money.parse(plain), minor < 0 ? std::nullopt : std::optional<qint64>(minor));
}

void TermFeesTest::whatAChildOwes_data()
{
    QTest::addColumn<QList<FeeModel>>("fees");
    QTest::addColumn<QList<PaymentModel>>("payments");
    QTest::addColumn<QString>("level");
    // Empty when no fee applies, which is not the same as a fee of zero. The balance is the fee
    // less what was paid, so a negative one is credit.
    QTest::addColumn<std::optional<qint64>>("fee");
    QTest::addColumn<qint64>("paid");
    QTest::addColumn<qint64>("balance");
    QTest::addColumn<int>("unreadable");
    const QList<FeeModel> starters{levelFee(u"t2"_s, u"Starters"_s, 600000)};
    QTest::newRow("the level's fee, nothing paid") << starters << QList<PaymentModel>{} << u"Starters"_s
                                                   << std::optional<qint64>(600000) << qint64(0) << qint64(600000) << 0;
    // The group's fee replaces the level's and is not added to it: 450000 is owed, not 1050000.
    QTest::newRow("the group's fee wins")
        << QList<FeeModel>{levelFee(u"t2"_s, u"Starters"_s, 600000), groupFee(u"t2"_s, u"g2"_s, 450000)}
        << QList<PaymentModel>{} << u"Starters"_s << std::optional<qint64>(450000) << qint64(0) << qint64(450000) << 0;
    // 100000 and 200050 make 300050 paid, which leaves 299950 of 600000.
    QTest::newRow("partly paid, in two payments")
        << starters << QList<PaymentModel>{payment(u"s1"_s, u"t2"_s, u"1000"_s), payment(u"s1"_s, u"t2"_s, u"2000.50"_s)}
        << u"Starters"_s << std::optional<qint64>(600000) << qint64(300050) << qint64(299950) << 0;
    QTest::newRow("paid more than the fee is credit")
        << starters << QList<PaymentModel>{payment(u"s1"_s, u"t2"_s, u"7000"_s)} << u"Starters"_s
        << std::optional<qint64>(600000) << qint64(700000) << qint64(-100000) << 0;
    // Only the 1000 is counted, so 600000 less 100000 leaves 500000, and the other payment raises
    // the unreadable count to 1.
    QTest::newRow("an unreadable amount is listed, never counted")
        << starters << QList<PaymentModel>{payment(u"s1"_s, u"t2"_s, u"about 300"_s), payment(u"s1"_s, u"t2"_s, u"1000"_s)}
        << u"Starters"_s << std::optional<qint64>(600000) << qint64(100000) << qint64(500000) << 1;
    // The first payment has the right child but the wrong term, the second the right term but the
    // wrong child. A payment must match in both.
    QTest::newRow("other terms and other children do not count")
        << starters << QList<PaymentModel>{payment(u"s1"_s, u"t1"_s, u"1000"_s), payment(u"s9"_s, u"t2"_s, u"1000"_s)}
        << u"Starters"_s << std::optional<qint64>(600000) << qint64(0) << qint64(600000) << 0;
    // The missing fee stays empty in the account but counts as nothing in the balance, so the 500
    // paid becomes a credit of 50000.
    QTest::newRow("a level without a fee") << starters << QList<PaymentModel>{payment(u"s1"_s, u"t2"_s, u"500"_s)}
                                           << u"KET"_s << std::optional<qint64>() << qint64(50000) << qint64(-50000) << 0;
    // The group's level is spelled differently from the fee's, and the two must still be matched.
    QTest::newRow("groups stored as Flayers pay the Flyers fee")
        << QList<FeeModel>{levelFee(u"t2"_s, u"Flyers"_s, 800000)} << QList<PaymentModel>{} << u"Flayers"_s
        << std::optional<qint64>(800000) << qint64(0) << qint64(800000) << 0;
    QTest::newRow("another term's fee does not apply")
        << QList<FeeModel>{levelFee(u"t1"_s, u"Starters"_s, 600000)} << QList<PaymentModel>{} << u"Starters"_s
        << std::optional<qint64>() << qint64(0) << qint64(0) << 0;
}

void TermFeesTest::whatAChildOwes()
{
    QFETCH(QList<FeeModel>, fees);
    QFETCH(QList<PaymentModel>, payments);
    QFETCH(QString, level);
    QFETCH(std::optional<qint64>, fee);
    QFETCH(qint64, paid);
    QFETCH(qint64, balance);
    QFETCH(int, unreadable);
    StudentModel student;
    student.id = u"s1"_s;
    student.group = u"g2"_s;
    // The child's group belongs to the term being charged, so the level given by the row decides
    // which level fee can apply.
    const QHash<QString, GroupModel> groups{{u"g2"_s, group(u"g2"_s, u"t2"_s, level)}};
    // The payments are text, and the Money passed here settles how many decimals they are read
    // with.
    const ChildAccount child = TermFees(u"t2"_s, fees, Money(u"DZD"_s, 2)).account(student, groups, payments);
    QCOMPARE(child.fee, fee);
    QCOMPARE(child.paid, paid);
    QCOMPARE(child.balance(), balance);
    QCOMPARE(child.unreadable.size(), unreadable);
}

void TermFeesTest::theTermsGroupIsFoundAmongEarlierOnes()
{
    StudentModel student;
    student.id = u"s1"_s;
    student.group = u"now"_s;
    // The earlier groups run from oldest to latest, and the list may hold an empty entry, which
    // the search must step over.
    student.oldGroups = TextList{u"first"_s, std::nullopt, u"before"_s};
    const QHash<QString, GroupModel> groups{{u"now"_s, group(u"now"_s, u"t3"_s, u"KET"_s)},
                                            {u"before"_s, group(u"before"_s, u"t2"_s, u"PET"_s)},
                                            {u"first"_s, group(u"first"_s, u"t2"_s, u"FCE"_s)}};
    // Finding the group does not depend on fees, so none are given.
    const TermFees earlier(u"t2"_s, {}, Money(u"DZD"_s, 2));
    QCOMPARE(earlier.groupInTerm(student, groups)->id, OptionalText(u"before"_s)); // the latest of that term
    // The present group is searched too, not only the earlier ones.
    QCOMPARE(TermFees(u"t3"_s, {}, Money(u"DZD"_s, 2)).groupInTerm(student, groups)->id, OptionalText(u"now"_s));
    // No group of the child lies in t1, so the result is empty and must be tested before it is
    // used.
    QVERIFY(!TermFees(u"t1"_s, {}, Money(u"DZD"_s, 2)).groupInTerm(student, groups));
}

void TermFeesTest::receiptNumbersRunPerSchoolYear()
{
    // A school year starts on 1 September and is named after the calendar year it starts in, so
    // the following August still belongs to 2026.
    QCOMPARE(ReceiptNumbers::schoolYearOf(QDate(2026, 9, 1)), 2026);
    QCOMPARE(ReceiptNumbers::schoolYearOf(QDate(2027, 8, 31)), 2026);
    QCOMPARE(ReceiptNumbers::schoolYearOf(QDate(2027, 1, 2)), 2026);
    QCOMPARE(ReceiptNumbers::number(2026, 1), u"2026-0001"_s);
    // Four digits are a minimum width: 1 is padded to 0001, while 12345 keeps all its digits.
    QCOMPARE(ReceiptNumbers::number(2026, 12345), u"2026-12345"_s);
}

QTEST_GUILESS_MAIN(TermFeesTest)
#include "tst_term_fees.moc"
