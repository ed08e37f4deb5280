/*
 * Holds a copy of the events and hands their fields to the view by role, with absent fields given
 * as empty strings.
 */
#include "views/event_messages_view_event_model.h"

namespace vantora {

void EventMessagesViewEventModel::setEvents(const QList<EventModel> &events)
{
    beginResetModel();
    m_events = events;
    endResetModel();
}

// A flat list: a valid parent is a row, and rows have no children.
int EventMessagesViewEventModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_events.size());
}

QVariant EventMessagesViewEventModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_events.size())
        return {};
    const EventModel &event = m_events.at(index.row());
    const QString title = event.title.value_or(QString());
    switch (role) {
    case Qt::DisplayRole: return title;
    case StartDateRole: return event.startDate.value_or(QString());
    case EndDateRole: return event.endDate.value_or(QString());
    case DescriptionRole: return event.description.value_or(QString());
    case Qt::AccessibleTextRole:
        // The four values go into one arg() call, which replaces them in a single pass, so a title
        // containing "%2" is not mistaken for a placeholder.
        return QStringLiteral("%1, Start Date: %2, End Date %3, Description: %4")
            .arg(title, event.startDate.value_or(QString()), event.endDate.value_or(QString()),
                 event.description.value_or(QString()));
    case Qt::AccessibleDescriptionRole: return QStringLiteral("Press Enter to edit the event");
    default: return {};
    }
}

} // namespace vantora
