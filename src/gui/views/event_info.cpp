/*
 * Turns the filled form into a new event and hands its JSON to the shared write(), with no
 * follow-up step.
 */
#include "views/event_info.h"

#include "const/labelled_field.h"
#include "core/services/firebase_connect.h"

namespace vantora {

EventInfo::EventInfo(QWidget *parent)
    : EventForm(QStringLiteral("Add Event"), QStringLiteral("Add"), QStringLiteral("addButton"), parent)
{
    setObjectName(QStringLiteral("eventInfo"));
}

void EventInfo::save()
{
    if (!checkFilled())
        return;
    // The values are positional, id first. Each save draws a new id, before the write starts.
    const EventModel event{FirebaseConnect::newDocumentId(), titleField()->text(), startDateField()->text(),
                           endDateField()->text(), descriptionField()->text()};
    write([document = event.toJson()] { return FirebaseConnect().addEvent(document); });
}

} // namespace vantora
