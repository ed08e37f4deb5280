/*
 * Works out the current term's money: collected, outstanding and expected totals, plus weekly sums
 * set beside those of the term before. The current term's payments reach WeeklySums through a
 * callback given to outstandingOf, so the totals and the weeks come from the same call. The
 * earlier term's payments are queried separately and fill a second WeeklySums. Both write to the
 * same TermMoney, so its counts of unreadable and undated payments cover both terms. The list of
 * weeks is built last, once both have taken in their payments.
 */
#include "core/services/firebase_connect.h"

#include "core/clock.h"
#include "core/date_text.h"
#include "core/services/desk_outstanding.h"
#include "core/services/desk_reads.h"
#include "core/services/firebase_connect_store.h"
#include "core/services/term_fees.h"
#include "core/services/term_weeks.h"

#include <QHash>

namespace vantora {

using namespace firebase_connect_store;
using namespace desk_reads;

namespace {

// Absent or unreadable text gives an invalid QDate, which callers must test with isValid. Terms
// use this ISO form; payment dates are parsed by parseYMEd instead.
QDate dayOf(const OptionalText &text)
{
    return QDate::fromString(text.value_or(QString()), Qt::ISODate);
}

// What one term's payments add up to, week by week; without weeks (a start that cannot
// be read) it only counts the amounts that cannot be read.
class WeeklySums
{
public:
    // The rules and the money are held by reference and must outlive this object. The weeks are a
    // copy, so what add does to them shows in weekCount() and not in the caller's variable.
    WeeklySums(std::optional<TermWeeks> weeks, const TermFees &rules, TermMoney &money)
        : m_weeks(weeks), m_rules(rules), m_money(money) {}

    void add(const FieldReader &fields)
    {
        qint64 minor = 0;
        int unreadable = 0;
        // Both counters start at zero for each payment, so a bad amount is recognised on its own
        // and kept out of the weekly sums.
        m_rules.addAmount(fields.text(PaymentModel::Key::amount), minor, unreadable);
        if (unreadable) {
            m_money.unreadablePayments += unreadable;
            return;
        }
        if (!m_weeks)
            return;
        const QDate day = date_text::parseYMEd(fields.text(PaymentModel::Key::date).value_or(QString()));
        // A negative week means the payment fits no week. It is counted as undated and its amount
        // enters no weekly sum.
        const int week = m_weeks->weekOf(day);
        if (week < 0) {
            ++m_money.undatedPayments;
            return;
        }
        m_weeks->include(day);
        m_sums[week] += minor;
    }
    int weekCount() const { return m_weeks ? m_weeks->count() : 0; }
    // Needs weeks to be present, as it does not check. A loop bounded by weekCount() keeps to
    // this, because that count is 0 without them.
    QDate firstDay(int week) const { return m_weeks->firstDay(week); }
    // A week without payments gives 0.
    qint64 sum(int week) const { return m_sums.value(week); }

private:
    std::optional<TermWeeks> m_weeks;
    const TermFees &m_rules;
    TermMoney &m_money;
    QHash<int, qint64> m_sums;
};

// The term that began last before `term`, if any.
std::optional<SessionModel> termBefore(const QList<SessionModel> &newestFirst, const SessionModel &term)
{
    // The list must be newest first, so that the first earlier start found is also the latest one.
    // Starts are compared as text, which follows the calendar for ISO dates: 2024-01-08 comes
    // before 2024-09-02. A term without a start has nothing before it.
    for (const SessionModel &session : newestFirst)
        if (session.id != term.id && session.startDate.value_or(QString()) < term.startDate.value_or(QString()))
            return session;
    return std::nullopt;
}

} // namespace

QFuture<TermMoney> FirebaseConnect::getTermMoney()
{
    return m_app->run([](BackendApp &app) {
        DocumentStore &store = app.store();
        TermMoney money;
        // The current term as the Outstanding page finds it.
        const QList<SessionModel> current =
            identifiedRecordsOf<SessionModel>(store.queryStored(Query{kSession, {}}.where(SessionModel::Key::isCurrent, true)));
        if (current.isEmpty())
            return money;
        money.term = current.first();
        money.previousTerm = termBefore(sessionsNewestFirst(store), *money.term);
        const Money currency = app.settings().money();
        const TermFees rules(money.term->id.value_or(QString()), {}, currency);
        const QDate start = dayOf(money.term->startDate);
        const QDate end = dayOf(money.term->endDate);
        const QDate today = Clock::today();
        money.startUnreadable = !start.isValid();
        std::optional<TermWeeks> weeks;
        // The weeks stop at the end date only once it has passed. On 10 March, an end of 20 June
        // gives weeks up to 10 March, while an end of 1 March gives weeks up to 1 March.
        if (start.isValid())
            weeks.emplace(start, end.isValid() && end < today ? end : today);
        WeeklySums sums(weeks, rules, money);
        const Outstanding outstanding = outstandingOf(store, *money.term, currency,
                                                     [&sums](const FieldReader &fields) { sums.add(fields); });
        money.collected = outstanding.collected;
        money.outstanding = outstanding.outstanding;
        money.expected = outstanding.expected;
        money.withoutFee = outstanding.withoutFee;

        // The term before, week by week, when both terms have a start to count from.
        std::optional<TermWeeks> previousWeeks;
        const QDate previousStart = money.previousTerm ? dayOf(money.previousTerm->startDate) : QDate();
        if (weeks && previousStart.isValid()) {
            const QDate previousEnd = dayOf(money.previousTerm->endDate);
            // An earlier term without a readable end is taken to last until the day before the
            // current one starts: a start on 2 September gives 1 September.
            previousWeeks.emplace(previousStart, previousEnd.isValid() ? previousEnd : start.addDays(-1));
        }
        WeeklySums previous(previousWeeks, rules, money);
        if (previousWeeks) {
            for (const StoredDocument &stored : store.queryStored(
                     Query{kPayment, {}}.where(PaymentModel::Key::sessionId, *money.previousTerm->id))) {
                const StoredFields storedFields(stored.bytes);
                previous.add(FieldReader(storedFields, kPayment, stored.id));
            }
        }
        // Weeks are paired by position in the term, not by calendar date. If this term has 10
        // weeks and the last had 8, the final two have no previous figure, which differs from a 0
        // for a week without payments. Extra weeks of a longer earlier term are left out.
        for (int week = 0; week < sums.weekCount(); ++week) {
            TermWeek figure{sums.firstDay(week), sums.sum(week), std::nullopt};
            if (week < previous.weekCount())
                figure.previous = previous.sum(week);
            money.weeks.append(figure);
        }
        return money;
    });
}

} // namespace vantora
