/*
 * Turns a list row into a card: cardRect() places it within the row, and paint() insets it, sets
 * aside the action column if there is one, and hands the rest to LabelValueCard with the lines
 * from the model. sizeHint() and cardRect() both rely on the same card height and gap, so a change
 * to one must be matched in the other.
 */
#include "const/label_value_card_delegate.h"

#include "const/label_value_card.h"
#include "window_metrics.h"

#include <QPainter>

namespace vantora {

namespace {
constexpr int kPadding = 20;
} // namespace

LabelValueCardDelegate::LabelValueCardDelegate(const QWidget *surface, double widthFraction, int cardHeight,
                                               int cardGap, QObject *parent)
    : CardListDelegate(parent, cardGap), m_surface(surface), m_widthFraction(widthFraction)
{
    setCardHeight(cardHeight);
}

QRect LabelValueCardDelegate::cardRect(const QRect &row, const QModelIndex &) const
{
    // Without a surface the card fills its row. The width is capped at the row's, so a wanted 600
    // in a row of 800 starts 100 in, while a wanted 900 becomes 800.
    const int wanted = m_surface ? windowWidthFraction(m_surface, m_widthFraction) : row.width();
    const int width = qMin(wanted, row.width());
    // The gap is split above and below, so that the cards stay centred in their rows.
    return QRect(row.left() + (row.width() - width) / 2, row.top() + cardGap() / 2, width, cardHeight());
}

QRect LabelValueCardDelegate::actionColumn(const QRect &card) const
{
    return QRect(card.right() - kPadding - m_actionWidth, card.top() + kPadding, m_actionWidth,
                 card.height() - 2 * kPadding);
}

QSize LabelValueCardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {0, cardHeight() + cardGap()};
}

void LabelValueCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const QRect card = cardRect(option.rect, index);
    // The content ends one padding before the action column. For a card 600 wide at 0 with a
    // column of 100, the column starts at 599 - 20 - 100 = 479 and the content stops at 459;
    // without a column it stops at 579.
    const int right = m_actionWidth > 0 ? actionColumn(card).left() - kPadding : card.right() - kPadding;
    const QRectF content(card.left() + kPadding, card.top() + kPadding, right - card.left() - kPadding,
                         card.height() - 2 * kPadding);
    LabelValueCard::paint(*painter, card, content, index.data(LabelValueCard::LinesRole).value<QList<CardLine>>(),
                          cardFocused(option, index));
}

} // namespace vantora
