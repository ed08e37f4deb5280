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

    static QString collection() { return QStringLiteral("Teacher"); }
    // Throws BackendError when a field holds a value of the wrong type.
    static TeacherModel fromJson(const DocumentData &data, const QString &documentId = {});
    // Every key, absent fields as null.
    DocumentData toJson() const;
    // The keys in declaration order.
    static QStringList keys();
};

} // namespace vantora
