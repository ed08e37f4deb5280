#pragma once

#include "core/model/field_reader.h"

#include <QStringList>

namespace vantora {

// A document of the collection "Event".
struct EventModel
{
    OptionalText id;
    OptionalText title;
    OptionalText startDate;
    OptionalText endDate;
    OptionalText description;

    // The document's field names, for writes of a few fields and for queries.
    struct Key
    {
        static constexpr QLatin1String id{"id"};
        static constexpr QLatin1String title{"title"};
        static constexpr QLatin1String startDate{"startDate"};
        static constexpr QLatin1String endDate{"endDate"};
        static constexpr QLatin1String description{"description"};
    };

    static QString collection() { return QStringLiteral("Event"); }
    // Throws BackendError when a field holds a value of the wrong type.
    static EventModel fromJson(const DocumentData &data, const QString &documentId = {});
    // The same from the fields as stored, without a map of values between.
    static EventModel fromStored(const StoredFields &fields, const QString &documentId = {});
    // Every key, absent fields as null.
    DocumentData toJson() const;
    // The keys in declaration order.
    static QStringList keys();
};

} // namespace vantora
