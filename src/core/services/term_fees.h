#pragma once

#include "core/model/fee_model.h"
#include "core/model/group_model.h"
#include "core/model/payment_model.h"
#include "core/model/student_model.h"
#include "core/money.h"
#include "core/services/family_account.h"

#include <QHash>

namespace vantora {

// The rules of what a child owes for a term, apart from reading: which of the child's
// groups was the term's, which fee applies, and what the payments add up to.
class TermFees
{
public:
    // The fees of one term, by document identifier.
    TermFees(QString sessionId, const QList<FeeModel> &fees, Money money);

    const QString &sessionId() const { return m_sessionId; }
    // The level under which a level's fee is kept: "Flayers", as groups are stored, is
    // the Flyers level.
    static QString canonicalLevel(const QString &level);
    // The group's own fee, else its level's; absent when neither is set.
    std::optional<qint64> feeOf(const GroupModel &group, bool *groupFee = nullptr) const;
    // The child's group in this term among the groups it has been in (its group first,
    // then its earlier ones, latest first), or nullopt.
    std::optional<GroupModel> groupInTerm(const StudentModel &student, const QHash<QString, GroupModel> &groups) const;
    // The identifiers of every group the child has been in.
    static QStringList groupsOf(const StudentModel &student);
    // Adds a payment's stored amount to `sum`, or counts it unreadable: the one rule by
    // which payments add up.
    void addAmount(const OptionalText &amount, qint64 &sum, int &unreadable) const;
    // The child's account from its groups and its payments of this term.
    ChildAccount account(const StudentModel &student, const QHash<QString, GroupModel> &groups,
                         const QList<PaymentModel> &payments) const;

private:
    QString m_sessionId;
    QHash<QString, qint64> m_amounts; // by fee identifier
    Money m_money;
};

} // namespace vantora
