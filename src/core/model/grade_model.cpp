/*
 * Converts marks records between their struct and stored documents, from a map or from stored
 * fields. Both readers and the writer share one table of keys and members, so the forms cannot
 * drift apart.
 */
#include "core/model/grade_model.h"

#include "core/model/text_record.h"

namespace vantora {

namespace {
// The four marks are texts like the other fields, which lets "15.5" keep its exact spelling. A new
// member needs a row here to be read, written and listed by keys().
const std::array kFields{
    TextField<GradeModel>{GradeModel::Key::reading, &GradeModel::reading},
    TextField<GradeModel>{GradeModel::Key::writing, &GradeModel::writing},
    TextField<GradeModel>{GradeModel::Key::listening, &GradeModel::listening},
    TextField<GradeModel>{GradeModel::Key::speaking, &GradeModel::speaking},
    TextField<GradeModel>{GradeModel::Key::id, &GradeModel::id},
    TextField<GradeModel>{GradeModel::Key::student, &GradeModel::student},
    TextField<GradeModel>{GradeModel::Key::teacher, &GradeModel::teacher},
    TextField<GradeModel>{GradeModel::Key::session, &GradeModel::session},
    TextField<GradeModel>{GradeModel::Key::observation, &GradeModel::observation},
    TextField<GradeModel>{GradeModel::Key::date, &GradeModel::date},
};
} // namespace

GradeModel GradeModel::fromJson(const DocumentData &data, const QString &documentId)
{
    return readTextFields(kFields, FieldReader(data, collection(), documentId));
}

GradeModel GradeModel::fromStored(const StoredFields &fields, const QString &documentId)
{
    return readTextFields(kFields, FieldReader(fields, collection(), documentId));
}

DocumentData GradeModel::toJson() const
{
    DocumentData out;
    // Runs over the same table as the readers, so what is written here can be read back by
    // fromJson().
    writeTextFields(kFields, *this, out);
    return out;
}

QStringList GradeModel::keys()
{
    return textFieldKeys(kFields);
}

} // namespace vantora
