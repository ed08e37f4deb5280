#pragma once

#include "core/model/field_reader.h"

#include <QStringList>

namespace vantora {

// A document of the collection "Teacher".
struct TeacherModel
{
    OptionalText id;
    OptionalText name;
    OptionalText familyName;
    OptionalText phoneNumber;
    OptionalText email;
    OptionalText address;
    OptionalText image;
    OptionalText joinDate;

    // The document's field names, for writes of a few fields and for queries.
    struct Key
    {
        static constexpr QLatin1String id{"id"};
        static constexpr QLatin1String name{"name"};
        static constexpr QLatin1String familyName{"familyName"};
        static constexpr QLatin1String phoneNumber{"phoneNumber"};
        static constexpr QLatin1String email{"email"};
        static constexpr QLatin1String address{"address"};
        static constexpr QLatin1String image{"image"};
        static constexpr QLatin1String joinDate{"joinDate"};
    };

    static QString collection() { return QStringLiteral("Teacher"); }
    // Throws BackendError when a field holds a value of the wrong type.
    static TeacherModel fromJson(const DocumentData &data, const QString &documentId = {});
    // The same from the fields as stored, without a map of values between.
    static TeacherModel fromStored(const StoredFields &fields, const QString &documentId = {});
    // Every key, absent fields as null.
    DocumentData toJson() const;
    // The keys in declaration order.
    static QStringList keys();
};

} // namespace vantora
