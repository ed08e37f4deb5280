/*
 * Checks which of the given students have a payment in a session. init() stores one fixed set of
 * payments, the data rows ask about different students against it, and the last test adds a
 * payment that cannot be read. The list of many students is built the same way in init() and in
 * the data function, and the two must stay in step.
 */
#include "core/services/firebase_connect.h"
#include "support/temp_backend.h"

#include <QTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

namespace {

// The student and amount are QVariants so that a test can store a reference or a number where text
// is expected.
DocumentData payment(const QVariant &student, const QString &sessionId, const QVariant &amount = u"3000"_s)
{
    return {{u"student"_s, student}, {u"sessionId"_s, sessionId}, {u"amount"_s, amount}};
}

// Students "n0", "n1", ...
QStringList numbered(int count)
{
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids.append(u"n"_s + QString::number(i));
    return ids;
}

} // namespace

// Which of a group's students have paid in a session: the roster's question.
class PaidStudentsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_backend.reset(); }

    void answersForTheSessionOnly_data();
    void answersForTheSessionOnly();
    void unreadablePaymentOfAStudentFails();

private:
    std::unique_ptr<TempBackend> m_backend;
};

void PaidStudentsTest::init()
{
    m_backend = std::make_unique<TempBackend>();
    m_backend->set(u"Payment/p1"_s, payment(u"a"_s, u"s1"_s));
    m_backend->set(u"Payment/p2"_s, payment(u"b"_s, u"s0"_s));
    m_backend->set(u"Payment/p3"_s, payment(u"c"_s, u"s1"_s));
    // A second payment by c in the same session; c must still appear once in the answer.
    m_backend->set(u"Payment/p4"_s, payment(u"c"_s, u"s1"_s, u"1"_s));
    m_backend->set(u"Payment/p5"_s, payment(u"d"_s, u"s1"_s));
    // Not a student's identifier: never taken for one.
    m_backend->set(u"Payment/p6"_s, payment(QVariant::fromValue(DocumentReference{u"Student/e"_s}), u"s1"_s));
    // Five more than two full reads, so a third is needed. If the limit were 10, the 25 students
    // would be read as 10, 10 and 5.
    const QStringList many = numbered(2 * Query::MaxInValues + 5);
    for (qsizetype i = 0; i < many.size(); i += 2)
        m_backend->set(u"Payment/m"_s + many[i], payment(many[i], u"s1"_s));
}

void PaidStudentsTest::answersForTheSessionOnly_data()
{
    QTest::addColumn<QStringList>("students");
    QTest::addColumn<QStringList>("paid");

    // Student b paid only in s0 and x never paid, so asking about s1 leaves a and c.
    QTest::newRow("paid, paid elsewhere, twice paid, unknown")
        << QStringList{u"a"_s, u"b"_s, u"c"_s, u"x"_s} << QStringList{u"a"_s, u"c"_s};
    QTest::newRow("nobody") << QStringList{} << QStringList{};
    QTest::newRow("a reference is not an identifier") << QStringList{u"e"_s} << QStringList{};
    QStringList many = numbered(2 * Query::MaxInValues + 5);
    // The even positions n0, n2 and so on are the ones init() stored payments for, so the odd ones
    // must stay out.
    QStringList everyOther;
    for (qsizetype i = 0; i < many.size(); i += 2)
        everyOther.append(many[i]);
    QTest::newRow("more students than one read takes") << many << everyOther;
}

void PaidStudentsTest::answersForTheSessionOnly()
{
    QFETCH(QStringList, students);
    QFETCH(QStringList, paid);
    const QSet<QString> answer = await(FirebaseConnect().getPaidStudents(u"s1"_s, students));
    // Compared as sets, since the order of the answer carries no meaning.
    QCOMPARE(answer, QSet<QString>(paid.cbegin(), paid.cend()));
}

void PaidStudentsTest::unreadablePaymentOfAStudentFails()
{
    // Student a already has a readable payment in s1, yet the call must fail instead of passing
    // over the bad document.
    m_backend->set(u"Payment/bad"_s, payment(u"a"_s, u"s1"_s, qint64(3000)));
    const QString failure = failureOf(FirebaseConnect().getPaidStudents(u"s1"_s, {u"a"_s}));
    QVERIFY2(failure.contains(u"Payment/bad"_s) && failure.contains(u"\"amount\""_s), qPrintable(failure));
}

QTEST_GUILESS_MAIN(PaidStudentsTest)
#include "tst_paid_students.moc"
