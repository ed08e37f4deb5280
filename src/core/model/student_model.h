#pragma once

#include "core/model/field_reader.h"
#include "core/model/student_keys.h"

#include <QStringList>

namespace vantora {

// A document of the collection "Student".
struct StudentModel
{
    OptionalText id;
    OptionalText name;
    OptionalText familyName;
    OptionalText school;
    OptionalText schoolLevel;
    OptionalText dateOfBirth;
    OptionalText group;
    OptionalText level;
    OptionalText image;
    OptionalText joinDate;
    // "Parent/" followed by the parent's identifier.
    std::optional<DocumentReference> parent;
    // Groups the student was in before, oldest first; items may be null.
    std::optional<TextList> oldGroups;

    // The document's field names, for writes of a few fields and for queries.
    struct Key : StudentKeys
    {
        static constexpr QLatin1String oldGroups{"oldGroups"};
    };

    static QString collection() { return QStringLiteral("Student"); }
    // The identifier of the referenced parent document, when there is a reference.
    OptionalText parentId() const { return parent ? OptionalText(parent->id()) : std::nullopt; }
    // Throws BackendError when a field holds a value of the wrong type.
    static StudentModel fromJson(const DocumentData &data, const QString &documentId = {});
    // The same from the fields as stored, without a map of values between.
    static StudentModel fromStored(const StoredFields &fields, const QString &documentId = {});
    // Every key, absent fields as null.
    DocumentData toJson() const;
    // The keys in declaration order.
    static QStringList keys();
};

} // namespace vantora
