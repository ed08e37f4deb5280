/*
 * Converts group documents to and from GroupModel, using one table that pairs each key with its
 * member. Both readers wrap their input in a FieldReader and walk that table; writing and the key
 * list walk it too, so their field sets agree.
 */
#include "core/model/group_model.h"

#include "core/model/text_record.h"

namespace vantora {

namespace {
// A member missing here would be neither read, written nor listed by keys(), without a compile
// error.
const std::array kFields{
    TextField<GroupModel>{GroupModel::Key::id, &GroupModel::id},
    TextField<GroupModel>{GroupModel::Key::name, &GroupModel::name},
    TextField<GroupModel>{GroupModel::Key::sessionId, &GroupModel::sessionId},
    TextField<GroupModel>{GroupModel::Key::level, &GroupModel::level},
    TextField<GroupModel>{GroupModel::Key::sublevel, &GroupModel::sublevel},
    TextField<GroupModel>{GroupModel::Key::teacher, &GroupModel::teacher},
};
} // namespace

GroupModel GroupModel::fromJson(const DocumentData &data, const QString &documentId)
{
    return readTextFields(kFields, FieldReader(data, collection(), documentId));
}

GroupModel GroupModel::fromStored(const StoredFields &fields, const QString &documentId)
{
    return readTextFields(kFields, FieldReader(fields, collection(), documentId));
}

DocumentData GroupModel::toJson() const
{
    DocumentData out;
    writeTextFields(kFields, *this, out);
    return out;
}

QStringList GroupModel::keys()
{
    return textFieldKeys(kFields);
}

} // namespace vantora
