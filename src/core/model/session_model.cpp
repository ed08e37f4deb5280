#include "core/model/session_model.h"

#include "core/model/text_record.h"

namespace vantora {

namespace {
const std::array kTextFields{
    TextField<SessionModel>{SessionModel::Key::id, &SessionModel::id},
    TextField<SessionModel>{SessionModel::Key::startDate, &SessionModel::startDate},
    TextField<SessionModel>{SessionModel::Key::endDate, &SessionModel::endDate},
};
} // namespace

SessionModel SessionModel::fromJson(const DocumentData &data, const QString &documentId)
{
    const FieldReader reader(data, collection(), documentId);
    SessionModel record = readTextFields(kTextFields, reader);
    record.isCurrent = reader.boolean(Key::isCurrent);
    return record;
}

DocumentData SessionModel::toJson() const
{
    DocumentData out;
    writeTextFields(kTextFields, *this, out);
    out.insert(Key::isCurrent, isCurrent ? QVariant(*isCurrent) : QVariant());
    return out;
}

QStringList SessionModel::keys()
{
    return textFieldKeys(kTextFields) << Key::isCurrent;
}

} // namespace vantora
