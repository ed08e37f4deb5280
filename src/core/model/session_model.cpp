#include "core/model/session_model.h"

#include "core/model/text_record.h"

namespace vantora {

namespace {
const std::array kTextFields{
    TextField<SessionModel>{"id", &SessionModel::id},
    TextField<SessionModel>{"startDate", &SessionModel::startDate},
    TextField<SessionModel>{"endDate", &SessionModel::endDate},
};
const QString kIsCurrent = QStringLiteral("isCurrent");
} // namespace

SessionModel SessionModel::fromJson(const DocumentData &data, const QString &documentId)
{
    const FieldReader reader(data, collection(), documentId);
    SessionModel record = readTextFields(kTextFields, reader);
    record.isCurrent = reader.boolean(kIsCurrent);
    return record;
}

DocumentData SessionModel::toJson() const
{
    DocumentData out;
    writeTextFields(kTextFields, *this, out);
    out.insert(kIsCurrent, isCurrent ? QVariant(*isCurrent) : QVariant());
    return out;
}

QStringList SessionModel::keys()
{
    return textFieldKeys(kTextFields) << kIsCurrent;
}

} // namespace vantora
