/*
 * Supplies the geometry, button lookup and paint state that painted cards share, with defaults for
 * a card without buttons. Sizes and hit tests start from the row rectangle, which cardRect()
 * reduces to the card before actionRect() places a button on it. What is hovered, held or focused
 * is not stored here: the static helpers read it from the CardListView in the style option while
 * painting.
 */
#include "toolkit/card_list_delegate.h"

#include "toolkit/card_list_view.h"

#include <QPainter>
#include <QPainterPath>

namespace vantora {

namespace {
constexpr qreal kHighlightRadius = 20;
} // namespace

CardListDelegate::CardListDelegate(QObject *parent, int cardGap) : QStyledItemDelegate(parent), m_cardGap(cardGap)
{
}

bool CardListDelegate::setCardHeight(int height)
{
    if (height == m_cardHeight)
        return false;
    m_cardHeight = height;
    return true;
}

QRect CardListDelegate::cardRect(const QRect &row, const QModelIndex &) const
{
    return row.adjusted(0, 0, 0, -m_cardGap);
}

QSize CardListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The row includes the gap that cardRect() takes off again: a height of 100 with a gap of 30
    // gives a row of 130.
    return {option.rect.width(), m_cardHeight + m_cardGap};
}

QRect CardListDelegate::actionRect(const QRect &, int) const
{
    return {};
}

QString CardListDelegate::actionName(const QModelIndex &, int) const
{
    return {};
}

bool CardListDelegate::isActionEnabled(const QModelIndex &, int) const
{
    return true;
}

int CardListDelegate::cardAction() const
{
    return actionCount() > 0 ? 0 : NoAction;
}

int CardListDelegate::actionAt(const QRect &row, const QModelIndex &index, const QPoint &position) const
{
    const QRect card = cardRect(row, index);
    for (int action = 0; action < actionCount(); ++action) {
        // Where buttons overlap, the lowest number wins. Disabled buttons are found as well;
        // CardListView::spotAt() filters them out.
        if (actionRect(card, action).contains(position))
            return action;
    }
    return NoAction;
}

CardListDelegate::ActionState CardListDelegate::actionState(const QStyleOptionViewItem &option,
                                                            const QModelIndex &index, int action)
{
    const auto *view = qobject_cast<const CardListView *>(option.widget);
    if (!view)
        return {};
    ActionState state;
    state.enabled = view->isActionEnabled(index, action);
    state.hovered = view->hoveredAction() == qMakePair(QPersistentModelIndex(index), action);
    state.down = view->heldAction() == qMakePair(QPersistentModelIndex(index), action);
    state.focused = view->hasFocus() && view->currentIndex() == index && view->focusedAction() == action;
    return state;
}

bool CardListDelegate::cardFocused(const QStyleOptionViewItem &option, const QModelIndex &)
{
    if (!(option.state & QStyle::State_HasFocus))
        return false;
    const auto *view = qobject_cast<const CardListView *>(option.widget);
    // With cardAction() at 0, the card also counts as focused while the keyboard is on button 0,
    // which stands for the card, but not while it is on button 1.
    return !view || view->focusedAction() == NoAction || view->focusedAction() == view->cardDelegate()->cardAction();
}

void CardListDelegate::paintHighlight(QPainter &painter, const QStyleOptionViewItem &option, const QRect &card)
{
    if (!(option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus)))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The inset of one pixel keeps the smoothed edge of the shade inside the card.
    shape.addRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), kHighlightRadius, kHighlightRadius);
    painter.fillPath(shape, QColor(0, 0, 0, 12));
    painter.restore();
}

} // namespace vantora
