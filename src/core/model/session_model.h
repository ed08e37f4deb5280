#pragma once

#include "core/model/field_reader.h"

#include <QStringList>

namespace vantora {

// A document of the collection "Session": a school term.
struct SessionModel
{
    OptionalText id;
    OptionalText startDate;
    OptionalText endDate;
    std::optional<bool> isCurrent;

    // The document's field names, for writes of a few fields and for queries.
    struct Key
    {
        static constexpr QLatin1String id{"id"};
        static constexpr QLatin1String startDate{"startDate"};
        static constexpr QLatin1String endDate{"endDate"};
        static constexpr QLatin1String isCurrent{"isCurrent"};
    };

    static QString collection() { return QStringLiteral("Session"); }
    static SessionModel fromJson(const DocumentData &data, const QString &documentId = {});
    // The same from the fields as stored, without a map of values between.
    static SessionModel fromStored(const StoredFields &fields, const QString &documentId = {});
    DocumentData toJson() const;
    static QStringList keys();
};

} // namespace vantora
