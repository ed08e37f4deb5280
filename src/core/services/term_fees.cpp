/*
 * Works out one child's position in a term from data the caller has already read. The constructor
 * keeps the term's amounts by fee identifier, and account() then finds the child's group in the
 * term, looks up its fee and adds up the matching payments. Nothing changes after construction, so
 * the methods may be called in any order.
 */
#include "core/services/term_fees.h"

namespace vantora {

TermFees::TermFees(QString sessionId, const QList<FeeModel> &fees, Money money)
    : m_sessionId(std::move(sessionId)), m_money(std::move(money))
{
    for (const FeeModel &fee : fees) {
        // A fee without an amount is left out, so it counts as not set rather than as zero.
        if (fee.id && fee.amount && fee.sessionId == m_sessionId)
            m_amounts.insert(*fee.id, *fee.amount);
    }
}

QString TermFees::canonicalLevel(const QString &level)
{
    return level == QLatin1String("Flayers") ? QStringLiteral("Flyers") : level;
}

std::optional<qint64> TermFees::feeOf(const GroupModel &group, bool *groupFee) const
{
    const auto own = m_amounts.constFind(FeeModel::groupFeeId(m_sessionId, group.id.value_or(QString())));
    if (groupFee)
        *groupFee = own != m_amounts.cend();
    // Presence decides, not the value: a group fee of 0 still wins over the level's fee.
    if (own != m_amounts.cend())
        return *own;
    const auto level = m_amounts.constFind(
        FeeModel::levelFeeId(m_sessionId, canonicalLevel(group.level.value_or(QString()))));
    if (level != m_amounts.cend())
        return *level;
    return std::nullopt;
}

QStringList TermFees::groupsOf(const StudentModel &student)
{
    QStringList ids;
    if (!student.group.value_or(QString()).isEmpty())
        ids.append(*student.group);
    if (student.oldGroups) {
        // The history is read from its end because the latest group stands last. Group C with the
        // history A, B, A gives C, A, B.
        for (auto it = student.oldGroups->crbegin(); it != student.oldGroups->crend(); ++it) {
            if (!it->value_or(QString()).isEmpty() && !ids.contains(**it))
                ids.append(**it);
        }
    }
    return ids;
}

std::optional<GroupModel> TermFees::groupInTerm(const StudentModel &student,
                                                const QHash<QString, GroupModel> &groups) const
{
    for (const QString &id : groupsOf(student)) {
        const auto group = groups.constFind(id);
        if (group != groups.cend() && group->sessionId == m_sessionId)
            return *group;
    }
    return std::nullopt;
}

void TermFees::addAmount(const OptionalText &amount, qint64 &sum, int &unreadable) const
{
    if (const std::optional<qint64> minor = m_money.parse(amount.value_or(QString())))
        sum += *minor;
    else
        ++unreadable;
}

ChildAccount TermFees::account(const StudentModel &student, const QHash<QString, GroupModel> &groups,
                               const QList<PaymentModel> &payments) const
{
    ChildAccount child;
    child.student = student;
    child.group = groupInTerm(student, groups);
    if (child.group)
        child.fee = feeOf(*child.group, &child.groupFee);
    for (const PaymentModel &payment : payments) {
        if (payment.sessionId != m_sessionId || payment.student != student.id)
            continue;
        // Starts at zero for each payment, so it tells whether this one could be read. An
        // unreadable payment stays in child.payments but adds nothing to child.paid.
        child.payments.append(payment);
        int unreadable = 0;
        addAmount(payment.amount, child.paid, unreadable);
        if (unreadable > 0)
            child.unreadable.append(payment);
    }
    return child;
}

} // namespace vantora
