#pragma once

#include "core/model/fee_model.h"
#include "core/model/group_model.h"
#include "core/model/session_model.h"

#include <QList>

namespace vantora {

// One fee to set or remove in the current term: a level's, or a group's when `groupId`
// is given; no amount removes it.
struct FeeChange
{
    QString level;
    QString groupId;
    std::optional<qint64> amount;
};

// The current term's fees and the groups they may be set for.
struct FeeSchedule
{
    SessionModel term;
    QList<FeeModel> fees;
    QList<GroupModel> groups; // by level, sub-level and name
    bool hasTermBefore = false;

    // The level's fee, or the group's own.
    std::optional<qint64> levelFee(const QString &level) const;
    std::optional<qint64> groupFee(const QString &groupId) const;
};

} // namespace vantora
