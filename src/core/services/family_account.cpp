/*
 * Adds up a family's children; the totals are computed anew at each call.
 */
#include "core/services/family_account.h"

namespace vantora {

qint64 FamilyAccount::totalFee() const
{
    qint64 total = 0;
    // A child without a fee adds nothing here, yet its payments still count in totalPaid.
    for (const ChildAccount &child : children)
        total += child.fee.value_or(0);
    return total;
}

qint64 FamilyAccount::totalPaid() const
{
    qint64 total = 0;
    for (const ChildAccount &child : children)
        total += child.paid;
    return total;
}

const ChildAccount *FamilyAccount::child(const QString &studentId) const
{
    for (const ChildAccount &account : children) {
        if (account.student.id == studentId)
            return &account;
    }
    return nullptr;
}

} // namespace vantora
