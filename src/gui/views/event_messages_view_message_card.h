#pragma once

#include "toolkit/card_list_delegate.h"

namespace vantora {

// One sent message as a framed card: the day it was sent at the top right, "To:  " and
// the receiver, "Message:  " and the text. Nothing while the receiver is read, and
// "Error: " with the reason when it could not be read.
class EventMessagesViewMessageCard : public CardListDelegate
{
    Q_OBJECT

public:
    using CardListDelegate::CardListDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace vantora
