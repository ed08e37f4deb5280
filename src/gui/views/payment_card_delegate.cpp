/*
 * Paints payment rows according to how far the read of the student has come: a full card, a red
 * message, or nothing. paint() takes that state from the model and the area from cardRect(), and
 * leaves the full card to paintCard(). The row height is the same in every state, so the list does
 * not shift when a student's name arrives.
 */
#include "views/payment_card_delegate.h"

#include "toolkit/fonts.h"
#include "toolkit/palette.h"
#include "views/manage_payment_model.h"

#include <QPainter>

namespace vantora {

namespace {
constexpr qreal kRadius = 15;
constexpr qreal kFontSize = 16;
constexpr int kPadding = 24;
constexpr int kLabelValueGap = 16;
// Paired by index with the values in paintCard(), so both lists must keep the same order and
// length.
const char *const kLabels[] = {"Student:", "Date:", "Amount:"};
} // namespace

PaymentCardDelegate::PaymentCardDelegate(const QWidget *surface, QObject *parent)
    : CardListDelegate(parent, Gap), m_surface(surface)
{
    setCardHeight(CardHeight);
}

QSize PaymentCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), RowHeight};
}

QRect PaymentCardDelegate::cardRect(const QRect &row, const QModelIndex &) const
{
    // Without a surface, the row's own width stands in for the window's.
    const int windowWidth = m_surface ? m_surface->window()->width() : row.width();
    // In a window 1000 wide the card is 400 wide, and a row of 800 leaves 200 on either side. A
    // row of only 300 narrows the card to 300.
    const int width = qMin(int(windowWidth * 0.4), row.width());
    return {row.left() + (row.width() - width) / 2, row.top(), width, CardHeight};
}

void PaymentCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto state = index.data(ManagePaymentModel::StudentStateRole).value<ManagePaymentModel::StudentState>();
    const QRect card = cardRect(option.rect, index);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (state == ManagePaymentModel::StudentState::Found) {
        paintCard(painter, card, index, option.state & QStyle::State_HasFocus);
    } else if (state == ManagePaymentModel::StudentState::Failed) {
        painter->setFont(textFont(kFontSize));
        painter->setPen(palette::errorRed());
        painter->drawText(card, Qt::AlignCenter | Qt::TextWordWrap, index.data(Qt::DisplayRole).toString());
    }
    painter->restore();
}

void PaymentCardDelegate::paintCard(QPainter *painter, const QRect &card, const QModelIndex &index, bool focused) const
{
    painter->setBrush(Qt::white);
    painter->setPen(QPen(focused ? palette::standardBlue() : palette::darkBlue(), focused ? 3 : 1));
    // A stroke lies half on each side of its path. Moving the path in by 1.5, half of the focus
    // pen's 3, keeps the thicker frame inside the card.
    painter->drawRoundedRect(QRectF(card).adjusted(1.5, 1.5, -1.5, -1.5), kRadius, kRadius);

    const QFont bold = textFont(kFontSize, QFont::Bold);
    const QFont plain = textFont(kFontSize);
    // The widest bold label sets one column width for all lines, so that the values get equal room
    // and no label is cut.
    int labelWidth = 0;
    for (const char *label : kLabels)
        labelWidth = qMax(labelWidth, QFontMetrics(bold).horizontalAdvance(QLatin1String(label)));
    const QStringList values{index.data(ManagePaymentModel::StudentNameRole).toString(),
                             index.data(ManagePaymentModel::DateRole).toString(),
                             index.data(ManagePaymentModel::AmountRole).toString()};
    const QRect inside = card.adjusted(kPadding, kPadding / 2, -kPadding, -kPadding / 2);
    // A card 150 high loses 12 at the top and at the bottom; the remaining 126 give three lines of
    // 42.
    const int lineHeight = inside.height() / 3;
    painter->setPen(palette::darkBlue());
    for (int line = 0; line < 3; ++line) {
        const QRect row(inside.left(), inside.top() + line * lineHeight, inside.width(), lineHeight);
        painter->setFont(bold);
        painter->drawText(row.adjusted(0, 0, -(row.width() - labelWidth), 0), Qt::AlignLeft | Qt::AlignVCenter,
                          QLatin1String(kLabels[line]));
        painter->setFont(plain);
        // What is left after the label column and the gap; a longer value is elided to this width
        // and so never runs into its label.
        const QRect valueArea = row.adjusted(labelWidth + kLabelValueGap, 0, 0, 0);
        painter->drawText(valueArea, Qt::AlignRight | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(values.at(line), Qt::ElideRight, valueArea.width()));
    }
}

} // namespace vantora
