/*
 * Converts parent documents to and from ParentModel through a single table of text fields. The two
 * readers differ in the FieldReader they build and then take the same path; toJson() and keys() go
 * through the same table.
 */
#include "core/model/parent_model.h"

#include "core/model/text_record.h"

namespace vantora {

namespace {
// Row order decides the order of keys(), so it follows the struct's declaration. A new text member
// needs its Key constant and a row here.
const std::array kFields{
    TextField<ParentModel>{ParentModel::Key::id, &ParentModel::id},
    TextField<ParentModel>{ParentModel::Key::name, &ParentModel::name},
    TextField<ParentModel>{ParentModel::Key::familyName, &ParentModel::familyName},
    TextField<ParentModel>{ParentModel::Key::phoneNumber, &ParentModel::phoneNumber},
    TextField<ParentModel>{ParentModel::Key::additionalPhoneNumber, &ParentModel::additionalPhoneNumber},
    TextField<ParentModel>{ParentModel::Key::email, &ParentModel::email},
    TextField<ParentModel>{ParentModel::Key::proffession, &ParentModel::proffession},
    TextField<ParentModel>{ParentModel::Key::address, &ParentModel::address},
    TextField<ParentModel>{ParentModel::Key::image, &ParentModel::image},
};
} // namespace

ParentModel ParentModel::fromJson(const DocumentData &data, const QString &documentId)
{
    return readTextFields(kFields, FieldReader(data, collection(), documentId));
}

ParentModel ParentModel::fromStored(const StoredFields &fields, const QString &documentId)
{
    return readTextFields(kFields, FieldReader(fields, collection(), documentId));
}

DocumentData ParentModel::toJson() const
{
    DocumentData out;
    // Absent members are written as well, so the result has nine entries even for an empty record.
    writeTextFields(kFields, *this, out);
    return out;
}

QStringList ParentModel::keys()
{
    return textFieldKeys(kFields);
}

} // namespace vantora
