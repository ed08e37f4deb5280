#pragma once

#include "core/model/event_model.h"

#include <QAbstractListModel>

namespace vantora {

// The school's events, in the order read, for the events list's painted cards.
class EventMessagesViewEventModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { StartDateRole = Qt::UserRole + 1, EndDateRole, DescriptionRole };

    using QAbstractListModel::QAbstractListModel;

    void setEvents(const QList<EventModel> &events);
    const EventModel &eventAt(int row) const { return m_events.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    // Display: the title; the roles above: the dates as stored and the description;
    // accessible text: the whole card as one sentence.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<EventModel> m_events;
};

} // namespace vantora
