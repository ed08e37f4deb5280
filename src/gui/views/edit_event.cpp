/*
 * Prefills the shared event form from a stored event and writes its four texts back on save.
 * changedFields() reads the form against m_event. After a successful write, save() copies the same
 * map into m_event, so the next save falls back to the newest stored values.
 */
#include "views/edit_event.h"

#include "const/custom_text_form_field.h"
#include "const/labelled_field.h"
#include "core/services/firebase_connect.h"
#include "route_arguments.h"

namespace vantora {

namespace {
using Key = EventModel::Key;

QVariant textOrStored(const LabelledField *field, const OptionalText &stored)
{
    if (!field->text().isEmpty())
        return field->text();
    // With nothing typed and nothing stored the result is a null variant, which storedText() turns
    // back into an empty optional.
    return stored ? QVariant(*stored) : QVariant();
}

OptionalText storedText(const QVariant &value)
{
    return value.isNull() ? OptionalText() : OptionalText(value.toString());
}
} // namespace

EditEvent::EditEvent(const EventModel &event, QWidget *parent)
    : EventForm(QStringLiteral("Edit Event"), QStringLiteral("Edit"), QStringLiteral("editButton"), parent)
    , m_event(event)
{
    setObjectName(QStringLiteral("editEvent"));
    titleField()->field()->setText(event.title.value_or(QString()));
    startDateField()->field()->setText(event.startDate.value_or(QString()));
    endDateField()->field()->setText(event.endDate.value_or(QString()));
    descriptionField()->field()->setText(event.description.value_or(QString()));
}

EditEvent *EditEvent::fromRouteArgument(const QVariant &argument)
{
    // The type must match exactly, because value() on an unrelated type yields a default event and
    // would open a blank form.
    if (argument.metaType() != QMetaType::fromType<EventModel>())
        return nullptr;
    return new EditEvent(argument.value<EventModel>());
}

DocumentData EditEvent::changedFields() const
{
    return {{Key::title, textOrStored(titleField(), m_event.title)},
            {Key::description, textOrStored(descriptionField(), m_event.description)},
            {Key::startDate, textOrStored(startDateField(), m_event.startDate)},
            {Key::endDate, textOrStored(endDateField(), m_event.endDate)}};
}

void EditEvent::save()
{
    // Taken once and captured by value, so m_event later receives what was sent, even if the
    // fields change while the write runs.
    const DocumentData fields = changedFields();
    write([id = m_event.id.value_or(QString()), fields] { return FirebaseConnect().updateEvent(id, fields); },
          [this, fields] {
              // An emptied field falls back to what is stored now.
              m_event.title = storedText(fields.value(Key::title));
              m_event.description = storedText(fields.value(Key::description));
              m_event.startDate = storedText(fields.value(Key::startDate));
              m_event.endDate = storedText(fields.value(Key::endDate));
          });
}

} // namespace vantora
