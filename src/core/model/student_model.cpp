#include "core/model/student_model.h"

#include "core/model/student_fields.h"

namespace vantora {

StudentModel StudentModel::fromJson(const DocumentData &data, const QString &documentId)
{
    const FieldReader reader(data, collection(), documentId);
    StudentModel record = readStudentFields<StudentModel>(reader);
    record.oldGroups = reader.textList(Key::oldGroups);
    return record;
}

DocumentData StudentModel::toJson() const
{
    DocumentData out;
    writeStudentFields(*this, out);
    out.insert(Key::oldGroups, textListValue(oldGroups));
    return out;
}

QStringList StudentModel::keys()
{
    return studentFieldKeys<StudentModel>() << Key::oldGroups;
}

} // namespace vantora
