#include "core/model/grade_model.h"

#include "core/model/text_record.h"

namespace vantora {

namespace {
const std::array kFields{
    TextField<GradeModel>{"reading", &GradeModel::reading},
    TextField<GradeModel>{"writing", &GradeModel::writing},
    TextField<GradeModel>{"listening", &GradeModel::listening},
    TextField<GradeModel>{"speaking", &GradeModel::speaking},
    TextField<GradeModel>{"id", &GradeModel::id},
    TextField<GradeModel>{"student", &GradeModel::student},
    TextField<GradeModel>{"teacher", &GradeModel::teacher},
    TextField<GradeModel>{"session", &GradeModel::session},
    TextField<GradeModel>{"observation", &GradeModel::observation},
    TextField<GradeModel>{"date", &GradeModel::date},
};
} // namespace

GradeModel GradeModel::fromJson(const DocumentData &data, const QString &documentId)
{
    return readTextFields(kFields, FieldReader(data, collection(), documentId));
}

DocumentData GradeModel::toJson() const
{
    DocumentData out;
    writeTextFields(kFields, *this, out);
    return out;
}

QStringList GradeModel::keys()
{
    return textFieldKeys(kFields);
}

} // namespace vantora
