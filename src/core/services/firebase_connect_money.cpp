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

QDate dayOf(const OptionalText &text)
{
    return QDate::fromString(text.value_or(QString()), Qt::ISODate);
}

// What one term's payments add up to, week by week.
class WeeklySums
{
public:
    WeeklySums(TermWeeks weeks, const TermFees &rules, TermMoney &money)
        : m_weeks(weeks), m_rules(rules), m_money(money) {}

    void add(const FieldReader &fields)
    {
        qint64 minor = 0;
        int unreadable = 0;
        m_rules.addAmount(fields.text(PaymentModel::Key::amount), minor, unreadable);
        if (unreadable) {
            m_money.unreadablePayments += unreadable;
            return;
        }
        const QDate day = date_text::parseYMEd(fields.text(PaymentModel::Key::date).value_or(QString()));
        const int week = m_weeks.weekOf(day);
        if (week < 0) {
            ++m_money.undatedPayments;
            return;
        }
        m_weeks.include(day);
        m_sums[week] += minor;
    }
    const TermWeeks &weeks() const { return m_weeks; }
    qint64 sum(int week) const { return m_sums.value(week); }

private:
    TermWeeks m_weeks;
    const TermFees &m_rules;
    TermMoney &m_money;
    QHash<int, qint64> m_sums;
};

// The term that began last before `term`, if any.
std::optional<SessionModel> termBefore(const QList<SessionModel> &newestFirst, const SessionModel &term)
{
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
        const QList<SessionModel> sessions = sessionsNewestFirst(store);
        for (const SessionModel &session : sessions)
            if (session.isCurrent.value_or(false) && !money.term)
                money.term = session;
        if (!money.term)
            return money;
        const Money currency = app.settings().money();
        const TermFees rules(money.term->id.value_or(QString()), {}, currency);
        const QDate start = dayOf(money.term->startDate);
        const QDate end = dayOf(money.term->endDate);
        const QDate today = Clock::today();
        // A term whose start cannot be read has totals but no weeks.
        std::optional<WeeklySums> current;
        if (start.isValid())
            current.emplace(TermWeeks(start, end.isValid() && end < today ? end : today), rules, money);
        const Outstanding outstanding =
            outstandingOf(store, *money.term, currency, [&current](const FieldReader &fields) {
                if (current)
                    current->add(fields);
            });
        money.collected = outstanding.collected;
        money.outstanding = outstanding.outstanding;
        money.expected = outstanding.expected;
        money.withoutFee = outstanding.withoutFee;
        if (!current)
            return money;

        money.previousTerm = termBefore(sessions, *money.term);
        std::optional<WeeklySums> previous;
        if (money.previousTerm && dayOf(money.previousTerm->startDate).isValid()) {
            const QDate previousEnd = dayOf(money.previousTerm->endDate);
            previous.emplace(TermWeeks(dayOf(money.previousTerm->startDate),
                                       previousEnd.isValid() ? previousEnd : start.addDays(-1)),
                             rules, money);
            for (const StoredDocument &stored : store.queryStored(
                     Query{kPayment, {}}.where(PaymentModel::Key::sessionId, *money.previousTerm->id))) {
                const StoredFields storedFields(stored.bytes);
                previous->add(FieldReader(storedFields, kPayment, stored.id));
            }
        }
        for (int week = 0; week < current->weeks().count(); ++week) {
            TermWeek figure{current->weeks().firstDay(week), current->sum(week), std::nullopt};
            if (previous && week < previous->weeks().count())
                figure.previous = previous->sum(week);
            money.weeks.append(figure);
        }
        return money;
    });
}

} // namespace vantora
