/*
 * Converts events between their struct and stored documents. One table pairs each key with its
 * member, and reading from either form, writing and listing the keys all go through it.
 */
#include "core/model/event_model.h"

#include "core/model/text_record.h"

namespace vantora {

namespace {
// A member added to the struct needs a row here, or it is neither read nor written. The row order
// is the order keys() gives.
const std::array kFields{
    TextField<EventModel>{EventModel::Key::id, &EventModel::id},
    TextField<EventModel>{EventModel::Key::title, &EventModel::title},
    TextField<EventModel>{EventModel::Key::startDate, &EventModel::startDate},
    TextField<EventModel>{EventModel::Key::endDate, &EventModel::endDate},
    TextField<EventModel>{EventModel::Key::description, &EventModel::description},
};
} // namespace

EventModel EventModel::fromJson(const DocumentData &data, const QString &documentId)
{
    return readTextFields(kFields, FieldReader(data, collection(), documentId));
}

EventModel EventModel::fromStored(const StoredFields &fields, const QString &documentId)
{
    return readTextFields(kFields, FieldReader(fields, collection(), documentId));
}

DocumentData EventModel::toJson() const
{
    DocumentData out;
    writeTextFields(kFields, *this, out);
    return out;
}

QStringList EventModel::keys()
{
    return textFieldKeys(kFields);
}

} // namespace vantora
