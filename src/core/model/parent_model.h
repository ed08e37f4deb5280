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

    static QString collection() { return QStringLiteral("Parent"); }
    // Throws BackendError when a field holds a value of the wrong type.
    static ParentModel fromJson(const DocumentData &data, const QString &documentId = {});
    // Every key, absent fields as null.
    DocumentData toJson() const;
    // The keys in declaration order.
    static QStringList keys();
};

} // namespace vantora
