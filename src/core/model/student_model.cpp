/*
 * Converts student documents to and from StudentModel. The shared student templates handle ten
 * text fields and the parent reference; this code adds oldGroups after them in each direction.
 */
#include "core/model/student_model.h"

#include "core/model/student_fields.h"

namespace vantora {

namespace {

// Both forms of a document read alike.
StudentModel readStudentModel(const FieldReader &reader)
{
    StudentModel record = readStudentFields<StudentModel>(reader);
    // Must follow the shared read, which returns a whole new record.
    record.oldGroups = reader.textList(StudentModel::Key::oldGroups);
    return record;
}

} // namespace

StudentModel StudentModel::fromJson(const DocumentData &data, const QString &documentId)
{
    return readStudentModel(FieldReader(data, collection(), documentId));
}

StudentModel StudentModel::fromStored(const StoredFields &fields, const QString &documentId)
{
    return readStudentModel(FieldReader(fields, collection(), documentId));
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
    // Ten text keys, then parent, then oldGroups: twelve, in the struct's order.
    return studentFieldKeys<StudentModel>() << Key::oldGroups;
}

} // namespace vantora
