#include "core/model/teacher_model.h"

#include "core/model/text_record.h"

namespace vantora {

namespace {
const std::array kFields{
    TextField<TeacherModel>{"id", &TeacherModel::id},
    TextField<TeacherModel>{"name", &TeacherModel::name},
    TextField<TeacherModel>{"familyName", &TeacherModel::familyName},
    TextField<TeacherModel>{"phoneNumber", &TeacherModel::phoneNumber},
    TextField<TeacherModel>{"email", &TeacherModel::email},
    TextField<TeacherModel>{"address", &TeacherModel::address},
    TextField<TeacherModel>{"image", &TeacherModel::image},
    TextField<TeacherModel>{"joinDate", &TeacherModel::joinDate},
};
} // namespace

TeacherModel TeacherModel::fromJson(const DocumentData &data, const QString &documentId)
{
    return readTextFields(kFields, FieldReader(data, collection(), documentId));
}

DocumentData TeacherModel::toJson() const
{
    DocumentData out;
    writeTextFields(kFields, *this, out);
    return out;
}

QStringList TeacherModel::keys()
{
    return textFieldKeys(kFields);
}

} // namespace vantora
