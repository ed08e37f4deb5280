/*
 * Looks fees up in the loaded list, where the first match wins.
 */
#include "core/services/fee_schedule.h"

namespace vantora {

std::optional<qint64> FeeSchedule::levelFee(const QString &level) const
{
    for (const FeeModel &fee : fees) {
        // Fees set for a group are passed over even when their level matches, as they hold for
        // that group alone.
        if (fee.level == level && !fee.group)
            return fee.amount;
    }
    return std::nullopt;
}

std::optional<qint64> FeeSchedule::groupFee(const QString &groupId) const
{
    for (const FeeModel &fee : fees) {
        if (fee.group == groupId)
            return fee.amount;
    }
    return std::nullopt;
}

} // namespace vantora
