#include "core/model/group_model.h"

#include "core/model/text_record.h"

namespace vantora {

namespace {
const std::array kFields{
    TextField<GroupModel>{"id", &GroupModel::id},
    TextField<GroupModel>{"name", &GroupModel::name},
    TextField<GroupModel>{"sessionId", &GroupModel::sessionId},
    TextField<GroupModel>{"level", &GroupModel::level},
    TextField<GroupModel>{"sublevel", &GroupModel::sublevel},
    TextField<GroupModel>{"teacher", &GroupModel::teacher},
};
} // namespace

GroupModel GroupModel::fromJson(const DocumentData &data, const QString &documentId)
{
    return readTextFields(kFields, FieldReader(data, collection(), documentId));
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
