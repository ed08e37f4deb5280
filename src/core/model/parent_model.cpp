#include "core/model/parent_model.h"

#include "core/model/text_record.h"

namespace vantora {

namespace {
const std::array kFields{
    TextField<ParentModel>{"id", &ParentModel::id},
    TextField<ParentModel>{"name", &ParentModel::name},
    TextField<ParentModel>{"familyName", &ParentModel::familyName},
    TextField<ParentModel>{"phoneNumber", &ParentModel::phoneNumber},
    TextField<ParentModel>{"additionalPhoneNumber", &ParentModel::additionalPhoneNumber},
    TextField<ParentModel>{"email", &ParentModel::email},
    TextField<ParentModel>{"proffession", &ParentModel::proffession},
    TextField<ParentModel>{"address", &ParentModel::address},
    TextField<ParentModel>{"image", &ParentModel::image},
};
} // namespace

ParentModel ParentModel::fromJson(const DocumentData &data, const QString &documentId)
{
    return readTextFields(kFields, FieldReader(data, collection(), documentId));
}

DocumentData ParentModel::toJson() const
{
    DocumentData out;
    writeTextFields(kFields, *this, out);
    return out;
}

QStringList ParentModel::keys()
{
    return textFieldKeys(kFields);
}

} // namespace vantora
