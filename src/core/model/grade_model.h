#pragma once

#include "core/model/field_reader.h"

#include <QStringList>

namespace vantora {

// A document of the collection "Grade".
struct GradeModel
{
    OptionalText reading;
    OptionalText writing;
    OptionalText listening;
    OptionalText speaking;
    OptionalText id;
    OptionalText student;
    OptionalText teacher;
    OptionalText session;
    OptionalText observation;
    OptionalText date;

    // The document's field names, for writes of a few fields and for queries.
    struct Key
    {
        static constexpr QLatin1String reading{"reading"};
        static constexpr QLatin1String writing{"writing"};
        static constexpr QLatin1String listening{"listening"};
        static constexpr QLatin1String speaking{"speaking"};
        static constexpr QLatin1String id{"id"};
        static constexpr QLatin1String student{"student"};
        static constexpr QLatin1String teacher{"teacher"};
        static constexpr QLatin1String session{"session"};
        static constexpr QLatin1String observation{"observation"};
        static constexpr QLatin1String date{"date"};
    };

    static QString collection() { return QStringLiteral("Grade"); }
    // Throws BackendError when a field holds a value of the wrong type.
    static GradeModel fromJson(const DocumentData &data, const QString &documentId = {});
    // The same from the fields as stored, without a map of values between.
    static GradeModel fromStored(const StoredFields &fields, const QString &documentId = {});
    // Every key, absent fields as null.
    DocumentData toJson() const;
    // The keys in declaration order.
    static QStringList keys();
};

} // namespace vantora
