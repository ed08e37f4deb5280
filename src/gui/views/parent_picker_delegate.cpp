/*
 * Measures and paints one line of text per entry. Both methods use the same font, and the height
 * is the font's plus the vertical padding and the gap, so a change to either has to be made in
 * both.
 */
#include "views/parent_picker_delegate.h"

#include "toolkit/fonts.h"

#include <QPainter>

namespace vantora {

namespace {
constexpr qreal kFontSize = 16;
constexpr int kPaddingX = 16;
constexpr int kPaddingY = 12;
} // namespace

// As wide as the list: a longer name is elided when painted.
QSize ParentPickerDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const QFontMetrics metrics(textFont(kFontSize));
    return {option.rect.width(), metrics.height() + 2 * kPaddingY + m_gapBelow};
}

void ParentPickerDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The gap is cut off the bottom first, so that neither the shade nor the vertically centred
    // text reaches into it.
    const QRect entry = option.rect.adjusted(0, 0, 0, -m_gapBelow);
    painter->save();
    if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus))
        painter->fillRect(entry, QColor(0, 0, 0, 16));
    painter->setFont(textFont(kFontSize));
    painter->setPen(Qt::black);
    const QRect textArea = entry.adjusted(kPaddingX, 0, -kPaddingX, 0);
    const QString text = painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, textArea.width());
    painter->drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
}

} // namespace vantora
