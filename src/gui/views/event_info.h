#pragma once

#include "views/event_form.h"

namespace vantora {

// "Add Event": stores a new event under a new identifier. The fields keep their text
// after saving, so a second "Add" stores a second event.
class EventInfo : public EventForm
{
    Q_OBJECT

public:
    explicit EventInfo(QWidget *parent = nullptr);

protected:
    // "Add": refuses a form with an empty field, otherwise stores the event.
    void save() override;
};

} // namespace vantora
