/*
 * Converts session documents to and from SessionModel. The id and both dates are text and share a
 * table; the isCurrent flag is a boolean, so the reader, toJson() and keys() each treat it
 * separately after the text fields.
 */
#include "core/model/session_model.h"

#include "core/model/text_record.h"

namespace vantora {

namespace {
const std::array kTextFields{
    TextField<SessionModel>{SessionModel::Key::id, &SessionModel::id},
    TextField<SessionModel>{SessionModel::Key::startDate, &SessionModel::startDate},
    TextField<SessionModel>{SessionModel::Key::endDate, &SessionModel::endDate},
};

// Both forms of a document read alike.
SessionModel readSessionModel(const FieldReader &reader)
{
    SessionModel record = readTextFields(kTextFields, reader);
    record.isCurrent = reader.boolean(SessionModel::Key::isCurrent);
    return record;
}

} // namespace

SessionModel SessionModel::fromJson(const DocumentData &data, const QString &documentId)
{
    return readSessionModel(FieldReader(data, collection(), documentId));
}

SessionModel SessionModel::fromStored(const StoredFields &fields, const QString &documentId)
{
    return readSessionModel(FieldReader(fields, collection(), documentId));
}

DocumentData SessionModel::toJson() const
{
    DocumentData out;
    writeTextFields(kTextFields, *this, out);
    // The condition tests whether the flag is present, not its value: a stored false stays false,
    // and only an absent flag becomes null.
    out.insert(Key::isCurrent, isCurrent ? QVariant(*isCurrent) : QVariant());
    return out;
}

QStringList SessionModel::keys()
{
    return textFieldKeys(kTextFields) << Key::isCurrent;
}

} // namespace vantora
