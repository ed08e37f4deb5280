#pragma once

#include "core/model/field_reader.h"

#include <QStringList>

namespace vantora {

// A document of the collection "Fee": what a term costs at one level, or in one group
// (a group's fee wins over its level's). One document per term and level or group,
// under the identifier levelFeeId() or groupFeeId() gives.
struct FeeModel
{
    OptionalText id;
    OptionalText sessionId;
    // The level's name as the levels are listed ("Flyers"), for a level's fee.
    OptionalText level;
    // The group's identifier, for a group's fee.
    OptionalText group;
    // In the currency's minor units.
    std::optional<qint64> amount;
    OptionalText setBy;
    std::optional<QDateTime> setAt;

    struct Key
    {
        static constexpr QLatin1String id{"id"};
        static constexpr QLatin1String sessionId{"sessionId"};
        static constexpr QLatin1String level{"level"};
        static constexpr QLatin1String group{"group"};
        static constexpr QLatin1String amount{"amount"};
        static constexpr QLatin1String setBy{"setBy"};
        static constexpr QLatin1String setAt{"setAt"};
    };

    static QString collection() { return QStringLiteral("Fee"); }
    static QString levelFeeId(const QString &sessionId, const QString &level);
    static QString groupFeeId(const QString &sessionId, const QString &groupId);
    static FeeModel fromJson(const DocumentData &data, const QString &documentId = {});
    static FeeModel fromStored(const StoredFields &fields, const QString &documentId = {});
    DocumentData toJson() const;
};

} // namespace vantora
