#include "core/model/event_model.h"

#include "core/model/text_record.h"

namespace vantora {

namespace {
const std::array kFields{
    TextField<EventModel>{"id", &EventModel::id},
    TextField<EventModel>{"title", &EventModel::title},
    TextField<EventModel>{"startDate", &EventModel::startDate},
    TextField<EventModel>{"endDate", &EventModel::endDate},
    TextField<EventModel>{"description", &EventModel::description},
};
} // namespace

EventModel EventModel::fromJson(const DocumentData &data, const QString &documentId)
{
    return readTextFields(kFields, FieldReader(data, collection(), documentId));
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
