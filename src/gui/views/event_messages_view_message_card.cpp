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

// The bold label, then the text wrapped beside and below it.
int drawLabelled(QPainter &painter, const QRect &area, const QString &label, const QString &text, int maxLines)
{
    painter.setFont(textFont(kLineSize, QFont::DemiBold));
    const int labelWidth = painter.fontMetrics().horizontalAdvance(label);
    const int lineHeight = painter.fontMetrics().lineSpacing();
    painter.drawText(QRect(area.left(), area.top(), labelWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, label);
    painter.setFont(textFont(kLineSize));
    const int height = qMin(area.height(), maxLines * lineHeight);
    drawWrappedText(painter, QRect(area.left() + labelWidth, area.top(), area.width() - labelWidth, height), text);
    return height;
}
} // namespace

void EventMessagesViewMessageCard::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    const auto state = index.data(Messages::ReceiverStateRole).value<Messages::ReceiverState>();
    if (state == Messages::ReceiverState::Reading)
        return;
    const QRect card = cardRect(option.rect);
    painter->save();
    if (state == Messages::ReceiverState::Failed) {
        painter->setPen(palette::errorRed());
        painter->setFont(textFont(kLineSize));
        drawWrappedText(*painter, card.adjusted(kPadding, kPadding, -kPadding, -kPadding),
                        QStringLiteral("Error: ") + index.data(Messages::FailureRole).toString());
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
    y += drawLabelled(*painter, QRect(inner.left(), y, inner.width(), inner.bottom() - y), QStringLiteral("To:  "),
                      index.data(Messages::ReceiverRole).toString(), 1);
    y += 8;
    drawLabelled(*painter, QRect(inner.left(), y, inner.width(), inner.bottom() - y), QStringLiteral("Message:  "),
                 index.data().toString(), 100);
    painter->restore();
}

} // namespace vantora
