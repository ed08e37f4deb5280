/*
 * Derives all of a row's geometry from cardRect(): painting, the free last column and the place of
 * a row's editor. Because paint() and updateEditorGeometry() share that arithmetic, the text and
 * the row's widgets keep clear of each other at each window width.
 */
#include "const/record_card_delegate.h"

#include "const/label_value_card.h"
#include "window_metrics.h"

#include <QPainter>

namespace vantora {

namespace {
constexpr int kPadding = 20;
} // namespace

RecordCardDelegate::RecordCardDelegate(double widthFraction, int cardHeight, int cardGap, QObject *parent)
    : QStyledItemDelegate(parent), m_widthFraction(widthFraction), m_cardHeight(cardHeight), m_cardGap(cardGap)
{
}

QRect RecordCardDelegate::cardRect(const QStyleOptionViewItem &option) const
{
    const int wanted = option.widget ? windowWidthFraction(option.widget, m_widthFraction) : option.rect.width();
    // The window's share can exceed the row; capping it at the row's width keeps the centring
    // offset from going negative.
    const int width = qMin(wanted, option.rect.width());
    // The gap is split above and below, so that the cards stay centred in their rows.
    return QRect(option.rect.left() + (option.rect.width() - width) / 2, option.rect.top() + m_cardGap / 2, width,
                 m_cardHeight);
}

QRect RecordCardDelegate::actionColumn(const QRect &card) const
{
    // With a card spanning 0 to 799 and a column of 100, the left edge is 799 - 20 - 100 = 679,
    // and paint() ends the text at 659.
    return QRect(card.right() - kPadding - m_actionWidth, card.top() + kPadding, m_actionWidth,
                 card.height() - 2 * kPadding);
}

QSize RecordCardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // Must match cardRect(): height 100 and gap 10 give a row of 110, with 5 left free above the
    // card.
    return {0, m_cardHeight + m_cardGap};
}

void RecordCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect card = cardRect(option);
    const int right = m_actionWidth > 0 ? actionColumn(card).left() - kPadding : card.right() - kPadding;
    const QRectF content(card.left() + kPadding, card.top() + kPadding, right - card.left() - kPadding,
                         card.height() - 2 * kPadding);
    LabelValueCard::paint(*painter, card, content, index.data(LabelValueCard::LinesRole).value<QList<CardLine>>(),
                          (option.state & QStyle::State_HasFocus) != 0);
}

void RecordCardDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                              const QModelIndex &) const
{
    editor->setGeometry(actionColumn(cardRect(option)));
}

} // namespace vantora
