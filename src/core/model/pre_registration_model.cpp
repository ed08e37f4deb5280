/*
 * Converts pre-registration documents to and from PreRegistered entirely through the student field
 * templates, so a field added to those templates must exist in this record too. It has no extra
 * fields of its own to handle here.
 */
#include "core/model/pre_registration_model.h"

#include "core/model/student_fields.h"

namespace vantora {

PreRegistered PreRegistered::fromJson(const DocumentData &data, const QString &documentId)
{
    return readStudentFields<PreRegistered>(FieldReader(data, collection(), documentId));
}

PreRegistered PreRegistered::fromStored(const StoredFields &fields, const QString &documentId)
{
    return readStudentFields<PreRegistered>(FieldReader(fields, collection(), documentId));
}

DocumentData PreRegistered::toJson() const
{
    DocumentData out;
    writeStudentFields(*this, out);
    return out;
}

QStringList PreRegistered::keys()
{
    return studentFieldKeys<PreRegistered>();
}

} // namespace vantora
