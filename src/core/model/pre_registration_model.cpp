#include "core/model/pre_registration_model.h"

#include "core/model/student_fields.h"

namespace vantora {

PreRegistered PreRegistered::fromJson(const DocumentData &data, const QString &documentId)
{
    const FieldReader reader(data, collection(), documentId);
    PreRegistered record = readStudentFields<PreRegistered>(reader);
    return record;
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
