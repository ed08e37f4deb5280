#pragma once

#include "core/model/event_model.h"
#include "views/event_form.h"

namespace vantora {

// "Edit Event": the stored event's four texts, changed in place. A field left empty
// keeps the stored value; a date not chosen again keeps its stored text.
class EditEvent : public EventForm
{
    Q_OBJECT

public:
    explicit EditEvent(const EventModel &event, QWidget *parent = nullptr);

    // The page for the route argument, an EventModel; nullptr when it is not one.
    static EditEvent *fromRouteArgument(const QVariant &argument);

    // The event as last stored from this page.
    const EventModel &event() const { return m_event; }
    // The fields "Edit" writes: each field's text, or the stored value when it is empty.
    DocumentData changedFields() const;

protected:
    // "Edit".
    void save() override;

private:
    EventModel m_event;
};

} // namespace vantora
