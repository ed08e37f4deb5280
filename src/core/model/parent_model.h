#pragma once

#include "core/model/field_reader.h"

#include <QStringList>

namespace vantora {

// A document of the collection "Parent".
struct ParentModel
{
    OptionalText id;
    OptionalText name;
    OptionalText familyName;
    OptionalText phoneNumber;
    OptionalText additionalPhoneNumber;
    OptionalText email;
    OptionalText proffession;
    OptionalText address;
    OptionalText image;

    // The document's field names, for writes of a few fields and for queries.
    struct Key
    {
        static constexpr QLatin1String id{"id"};
        static constexpr QLatin1String name{"name"};
        static constexpr QLatin1String familyName{"familyName"};
        static constexpr QLatin1String phoneNumber{"phoneNumber"};
        static constexpr QLatin1String additionalPhoneNumber{"additionalPhoneNumber"};
        static constexpr QLatin1String email{"email"};
        static constexpr QLatin1String proffession{"proffession"};
        static constexpr QLatin1String address{"address"};
        static constexpr QLatin1String image{"image"};
    };

    static QString collection() { return QStringLiteral("Parent"); }
    // Throws BackendError when a field holds a value of the wrong type.
    static ParentModel fromJson(const DocumentData &data, const QString &documentId = {});
    // The same from the fields as stored, without a map of values between.
    static ParentModel fromStored(const StoredFields &fields, const QString &documentId = {});
    // Every key, absent fields as null.
    DocumentData toJson() const;
    // The keys in declaration order.
    static QStringList keys();
};

} // namespace vantora
