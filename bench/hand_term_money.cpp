/*
 * Computes the money figures of the current term: fees expected, collected and outstanding, and
 * payments per week beside those of the previous term. read() picks the two terms from the
 * sessions, links each child through its group's level to a fee, then totals the payments that
 * paymentsOf() returns for each term. Without a current term it stops there and returns a result
 * with no figures filled in.
 */
#include "hand_term_money.h"

#include "hand_decoder.h"
#include "hand_sql.h"

#include "core/date_text.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace vantora::bench {

namespace {

constexpr const char *SessionsSql = "SELECT id, data FROM documents WHERE collection = 'Session'";
constexpr const char *PaymentsOfSessionSql =
    "SELECT d.data FROM field_index f JOIN documents d ON d.collection = 'Payment' AND d.id = f.id"
    " WHERE f.collection = 'Payment' AND f.field = 'sessionId' AND f.element = 0 AND f.kind = 4 AND f.value = ?1";
constexpr const char *StudentsOfSessionSql =
    "SELECT s.id, s.value FROM field_index s WHERE s.collection = 'Student' AND s.field = 'group' AND s.element = 0"
    " AND s.kind = 4 AND s.value IN (SELECT id FROM field_index WHERE collection = 'Group' AND field = 'sessionId'"
    " AND element = 0 AND kind = 4 AND value = ?1)";
// Integers are kind 2 in the index.
constexpr const char *LevelFeesSql =
    "SELECT l.value, a.value FROM field_index s"
    " JOIN field_index l ON l.collection = 'Fee' AND l.field = 'level' AND l.element = 0 AND l.id = s.id"
    " JOIN field_index a ON a.collection = 'Fee' AND a.field = 'amount' AND a.element = 0 AND a.kind = 2 AND a.id = s.id"
    " WHERE s.collection = 'Fee' AND s.field = 'sessionId' AND s.element = 0 AND s.kind = 4 AND s.value = ?1";

QDate dayOf(const OptionalText &text)
{
    return QDate::fromString(text.value_or(QString()), Qt::ISODate);
}

} // namespace

HandTermMoney::HandTermMoney(const QString &path, Money money)
    : m_money(std::move(money)), m_db(path), m_sessions(m_db, SessionsSql), m_payments(m_db, PaymentsOfSessionSql),
      m_students(m_db, StudentsOfSessionSql), m_groups(m_db, hand_sql::GroupsOfSessionSql), m_fees(m_db, LevelFeesSql)
{
}

// Collects the whole list before returning, so m_payments is free to run again for the other term.
// A payment whose amount can't be parsed is dropped, while one without a valid date is kept and
// left to the caller to sort out.
QList<HandTermMoney::Payment> HandTermMoney::paymentsOf(const QString &sessionId)
{
    QList<Payment> payments;
    const QByteArray id = sessionId.toUtf8();
    m_payments.start({id});
    while (m_payments.next()) {
        const QByteArrayView blob = m_payments.blob(0);
        const std::optional<qint64> amount = m_money.parse(hand::textField(blob, "amount").value_or(QString()));
        if (!amount)
            continue;
        payments.append({hand::textField(blob, "student").value_or(QString()),
                         date_text::parseYMEd(hand::textField(blob, "date").value_or(QString())), *amount});
    }
    return payments;
}

TermMoney HandTermMoney::read(const QDate &today)
{
    TermMoney money;
    QList<SessionModel> sessions;
    m_sessions.start({});
    while (m_sessions.next()) {
        SessionModel session = hand::session(m_sessions.blob(1));
        session.id = QString::fromUtf8(m_sessions.text(0));
        if (session.isCurrent.value_or(false))
            money.term = session;
        sessions.append(session);
    }
    if (!money.term)
        return money;
    const QString term = *money.term->id;
    // The previous term is the one with the latest start before the current start. The dates are
    // compared as text, which works for ISO dates because they sort in calendar order.
    for (const SessionModel &session : std::as_const(sessions))
        if (session.startDate < money.term->startDate
            && (!money.previousTerm || session.startDate > money.previousTerm->startDate))
            money.previousTerm = session;

    // The fee of each child of the term, by its group's level.
    QHash<QString, qint64> levelFees;
    const QByteArray termId = term.toUtf8();
    m_fees.start({termId});
    while (m_fees.next())
        levelFees.insert(QString::fromUtf8(m_fees.text(0)), m_fees.integer(1));
    QHash<QString, QString> levelOfGroup;
    m_groups.start({termId});
    while (m_groups.next()) {
        const QString level = hand::group(m_groups.blob(1)).level.value_or(QString());
        // Fees are looked up by exact level text, so this spelling is folded into the other to
        // find its fee.
        levelOfGroup.insert(QString::fromUtf8(m_groups.text(0)), level == QLatin1String("Flayers") ? QStringLiteral("Flyers") : level);
    }
    QHash<QString, qint64> feeOf;
    QSet<QString> children;
    m_students.start({termId});
    while (m_students.next()) {
        const QString child = QString::fromUtf8(m_students.text(0));
        children.insert(child);
        const QString level = levelOfGroup.value(QString::fromUtf8(m_students.text(1)));
        if (levelFees.contains(level))
            feeOf.insert(child, levelFees.value(level));
        else
            ++money.withoutFee;
    }

    const QDate start = dayOf(money.term->startDate);
    const QDate end = dayOf(money.term->endDate);
    // Weeks run to today or to the term's end, whichever is earlier. From 1 to 15 September is 14
    // days, and 14 / 7 + 1 gives 3 weeks; a term not yet begun still gets 1.
    const QDate last = end.isValid() && end < today ? end : today;
    QHash<QString, qint64> paid;
    QList<qint64> weeks(std::max<qint64>(1, start.daysTo(last) / 7 + 1), 0);
    for (const Payment &payment : paymentsOf(term)) {
        // Added before the date test, so an undated payment, or one from week 60 on, still counts
        // towards what the child has paid. Payments dated before the start go into week 0.
        paid[payment.student] += payment.amount;
        const qint64 week = std::max<qint64>(0, start.daysTo(payment.day) / 7);
        if (payment.day.isValid() && week < 60) {
            if (week >= weeks.size())
                weeks.resize(week + 1, 0);
            weeks[week] += payment.amount;
        }
    }
    // The term before has the weeks to its own end, and those its payments are dated in.
    QList<qint64> before;
    if (money.previousTerm) {
        const QDate previousStart = dayOf(money.previousTerm->startDate);
        const QDate previousEnd = dayOf(money.previousTerm->endDate);
        // Without a valid end, the previous term is taken to end the day before the current one
        // starts.
        before.resize(std::max<qint64>(1, previousStart.daysTo(previousEnd.isValid() ? previousEnd : start.addDays(-1)) / 7 + 1));
        for (const Payment &payment : paymentsOf(*money.previousTerm->id)) {
            const qint64 week = std::max<qint64>(0, previousStart.daysTo(payment.day) / 7);
            if (!payment.day.isValid() || week >= 60)
                continue;
            if (week >= before.size())
                before.resize(week + 1, 0);
            before[week] += payment.amount;
        }
    }
    // The current term sets the number of rows: with 5 weeks against 3 before, weeks 3 and 4 carry
    // no earlier figure instead of a zero, and surplus earlier weeks are dropped.
    for (qsizetype week = 0; week < weeks.size(); ++week)
        money.weeks.append({start.addDays(7 * week), weeks.at(week),
                            week < before.size() ? std::optional<qint64>(before.at(week)) : std::nullopt});
    for (auto child = feeOf.cbegin(); child != feeOf.cend(); ++child) {
        money.expected += child.value();
        // Clamped per child, so one overpayment doesn't hide another child's debt: fees of 100
        // each with 130 and 40 paid leave 60 outstanding, not 30.
        money.outstanding += std::max<qint64>(0, child.value() - paid.value(child.key()));
    }
    // Payments from students outside the term's groups show in the weekly sums but not in this
    // total, while children without a fee do count here.
    for (auto child = paid.cbegin(); child != paid.cend(); ++child)
        if (children.contains(child.key()))
            money.collected += child.value();
    return money;
}

} // namespace vantora::bench
