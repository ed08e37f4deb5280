/*
 * Converts teacher documents to and from TeacherModel by walking one table of text fields. Reading
 * from a value map or from stored fields differs only in how the FieldReader is built, and
 * toJson() and keys() use the same table.
 */
#include "core/model/teacher_model.h"

#include "core/model/text_record.h"

namespace vantora {

namespace {
// Each row must pair a key with its own member: since the members share one type, a swapped pair
// would compile and store values under the wrong names.
const std::array kFields{
    TextField<TeacherModel>{TeacherModel::Key::id, &TeacherModel::id},
    TextField<TeacherModel>{TeacherModel::Key::name, &TeacherModel::name},
    TextField<TeacherModel>{TeacherModel::Key::familyName, &TeacherModel::familyName},
    TextField<TeacherModel>{TeacherModel::Key::phoneNumber, &TeacherModel::phoneNumber},
    TextField<TeacherModel>{TeacherModel::Key::email, &TeacherModel::email},
    TextField<TeacherModel>{TeacherModel::Key::address, &TeacherModel::address},
    TextField<TeacherModel>{TeacherModel::Key::image, &TeacherModel::image},
    TextField<TeacherModel>{TeacherModel::Key::joinDate, &TeacherModel::joinDate},
};
} // namespace

TeacherModel TeacherModel::fromJson(const DocumentData &data, const QString &documentId)
{
    return readTextFields(kFields, FieldReader(data, collection(), documentId));
}

TeacherModel TeacherModel::fromStored(const StoredFields &fields, const QString &documentId)
{
    return readTextFields(kFields, FieldReader(fields, collection(), documentId));
}

DocumentData TeacherModel::toJson() const
{
    DocumentData out;
    // An empty record still yields eight entries, so writing this result whole also writes nulls
    // for absent fields.
    writeTextFields(kFields, *this, out);
    return out;
}

QStringList TeacherModel::keys()
{
    return textFieldKeys(kFields);
}

} // namespace vantora
