#pragma once

#include "toolkit/card_list_delegate.h"

namespace vantora {

// One event as a framed card: the title at the top centre with the edit button (a
// pencil) at the top right, "Start Date:" and "End Date" with the dates as stored,
// then "Description:" over the description. Pressing the card edits the event, as the
// pencil does.
class EventMessagesViewEventCard : public CardListDelegate
{
    Q_OBJECT

public:
    enum Action { Edit };

    using CardListDelegate::CardListDelegate;

    // Where the edit button of the card drawn in `itemRect` is.
    QRect editButtonRect(const QRect &itemRect) const;

    int actionCount() const override { return 1; }
    QRect actionRect(const QRect &card, int action) const override;
    // "Edit" and the event's title.
    QString actionName(const QModelIndex &index, int action) const override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace vantora
