#pragma once

#include "core/model/field_reader.h"

#include <QStringList>

namespace vantora {

// A document of the collection "Group".
struct GroupModel
{
    OptionalText id;
    OptionalText name;
    OptionalText sessionId;
    OptionalText level;
    OptionalText sublevel;
    OptionalText teacher;

    // The document's field names, for writes of a few fields and for queries.
    struct Key
    {
        static constexpr QLatin1String id{"id"};
        static constexpr QLatin1String name{"name"};
        static constexpr QLatin1String sessionId{"sessionId"};
        static constexpr QLatin1String level{"level"};
        static constexpr QLatin1String sublevel{"sublevel"};
        static constexpr QLatin1String teacher{"teacher"};
    };

    static QString collection() { return QStringLiteral("Group"); }
    // Throws BackendError when a field holds a value of the wrong type.
    static GroupModel fromJson(const DocumentData &data, const QString &documentId = {});
    // The same from the fields as stored, without a map of values between.
    static GroupModel fromStored(const StoredFields &fields, const QString &documentId = {});
    // Every key, absent fields as null.
    DocumentData toJson() const;
    // The keys in declaration order.
    static QStringList keys();
};

} // namespace vantora
