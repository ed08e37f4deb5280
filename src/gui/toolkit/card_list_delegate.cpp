#include "toolkit/card_list_delegate.h"

#include <QPainter>
#include <QPainterPath>

namespace vantora {

namespace {
constexpr qreal kHighlightRadius = 20;
} // namespace

CardListDelegate::CardListDelegate(QObject *parent, int gapBelow) : QStyledItemDelegate(parent), m_gapBelow(gapBelow)
{
}

bool CardListDelegate::setCardHeight(int height)
{
    if (height == m_cardHeight)
        return false;
    m_cardHeight = height;
    return true;
}

QRect CardListDelegate::cardRect(const QRect &itemRect) const
{
    return itemRect.adjusted(0, 0, 0, -m_gapBelow);
}

QSize CardListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), m_cardHeight + m_gapBelow};
}

void CardListDelegate::paintHighlight(QPainter &painter, const QStyleOptionViewItem &option, const QRect &card)
{
    if (!(option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus)))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), kHighlightRadius, kHighlightRadius);
    painter.fillPath(shape, QColor(0, 0, 0, 12));
    painter.restore();
}

} // namespace vantora
