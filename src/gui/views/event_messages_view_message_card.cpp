/*
 * Paints a sent message according to the state of its receiver: nothing while it is being read, a
 * bare error text if that failed, or else the full card. The full card is laid out downwards, each
 * block starting below the one before.
 */
#include "views/event_messages_view_message_card.h"

#include "const/custom_messages_container.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"
#include "toolkit/wrapped_text.h"
#include "views/event_messages_view_message_model.h"

#include <QPainter>

namespace vantora {

namespace {
using Messages = EventMessagesViewMessageModel;
constexpr int kPadding = 16;
constexpr qreal kDaySize = 11;
constexpr qreal kLineSize = 13;
} // namespace

void EventMessagesViewMessageCard::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    const auto state = index.data(Messages::ReceiverStateRole).value<Messages::ReceiverState>();
    // Leaves before painter->save(), so there is nothing to restore; the row stays blank.
    if (state == Messages::ReceiverState::Reading)
        return;
    const QRect card = cardRect(option.rect, index);
    painter->save();
    if (state == Messages::ReceiverState::Failed) {
        painter->setPen(palette::errorRed());
        painter->setFont(textFont(kLineSize));
        drawWrappedText(*painter, card.adjusted(kPadding, kPadding, -kPadding, -kPadding),
                        QStringLiteral("Error: ") + index.data(Messages::FailureRole).toString());
        // This early return needs its own restore(), or the red pen would carry over to the next
        // row painted.
        painter->restore();
        return;
    }
    CustomMessagesContainer::paintFrame(*painter, card);
    paintHighlight(*painter, option, card);
    painter->setPen(palette::darkBlue());
    const QRect inner = card.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    painter->setFont(textFont(kDaySize));
    const int dayHeight = painter->fontMetrics().height();
    painter->drawText(QRect(inner.left(), inner.top(), inner.width(), dayHeight), Qt::AlignRight | Qt::AlignVCenter,
                      index.data(Messages::DayRole).toString());
    int y = inner.top() + dayHeight + 6;
    const QFont label = textFont(kLineSize, QFont::DemiBold);
    const QFont value = textFont(kLineSize);
    // Returns the height used, so a taller receiver text pushes the message down.
    y += drawLabelledText(*painter, QRect(inner.left(), y, inner.width(), inner.bottom() - y), QStringLiteral("To:  "),
                          index.data(Messages::ReceiverRole).toString(), label, value);
    y += 8;
    // The message takes the height that remains inside the padding.
    drawLabelledText(*painter, QRect(inner.left(), y, inner.width(), inner.bottom() - y), QStringLiteral("Message:  "),
                     index.data().toString(), label, value, 0);
    painter->restore();
}

} // namespace vantora
