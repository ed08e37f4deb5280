/*
 * Draws each student row as a card from three pieces of data: the name, the group note and the
 * row's hover and focus state. sizeHint() and cardRect() share the same height and gap constants,
 * so the card that paint() draws fits the row the view reserves.
 */
#include "components/all_students_delegate.h"

#include "components/all_students_model.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

#include <QPainter>

namespace vantora {

namespace {
constexpr qreal kRadius = 12;
constexpr int kShadowMargin = 8;
constexpr int kTextInset = 24;

// A cheap soft shadow: a few widening, fading rounded rectangles below the card.
void paintShadow(QPainter &painter, const QRectF &card)
{
    painter.setPen(Qt::NoPen);
    // The rings overlap, so the shadow is darkest next to the card. Each is shifted down by 2:
    // ring 4 reaches 4 pixels to the sides, 2 above and 6 below, which stays within kShadowMargin
    // and half of cardGap.
    for (int ring = 4; ring >= 1; --ring) {
        painter.setBrush(QColor(0, 0, 0, 10));
        const QRectF area = card.adjusted(-ring, -ring + 2, ring, ring + 2);
        painter.drawRoundedRect(area, kRadius + ring, kRadius + ring);
    }
}
} // namespace

// A row 400 wide and 96 high starting at 0 gives a card 384 wide at x 8, with 20 pixels free above
// and below.
QRect AllStudentsDelegate::cardRect(const QRect &rowRect)
{
    // The gap is split above and below so cards stay centred in their rows.
    return QRect(rowRect.left() + kShadowMargin, rowRect.top() + cardGap / 2,
                 rowRect.width() - 2 * kShadowMargin, cardHeight);
}

// Every row is 56 + 40 = 96 high, as the view's uniform item sizes require. The width of 0 leaves
// the width to the view.
QSize AllStudentsDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {0, cardHeight + cardGap};
}

void AllStudentsDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    // The view uses one painter for all rows, so its state is restored at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(cardRect(option.rect));
    paintShadow(*painter, card);
    QColor fill = Qt::white;
    if (option.state & QStyle::State_MouseOver)
        fill = QColor(0xF2, 0xF5, 0xFB);
    painter->setBrush(fill);
    const bool current = (option.state & QStyle::State_HasFocus) != 0;
    painter->setPen(current ? QPen(palette::mediumBlue(), 2) : QPen(Qt::NoPen));
    painter->drawRoundedRect(card, kRadius, kRadius);

    const QRect text = card.toRect().adjusted(kTextInset, 0, -kTextInset, 0);
    const QString note = index.data(AllStudentsModel::GroupNoteRole).toString();
    // Built on the first paint and kept, so scrolling does not create fonts again.
    static const QFont noteFont = textFont(14, QFont::Medium);
    const int noteWidth = QFontMetrics(noteFont).horizontalAdvance(note);
    painter->setPen(palette::darkBlue());
    painter->setFont(noteFont);
    painter->drawText(text, Qt::AlignRight | Qt::AlignVCenter, note);
    static const QFont nameFont = textFont(16);
    painter->setFont(nameFont);
    // The note is never shortened; the name gets what is left. With a text area 336 wide and a
    // note of 60 that is 336 - 60 - 24 = 252, and qMax keeps it from going negative in a narrow
    // row.
    const int nameWidth = qMax(0, text.width() - noteWidth - kTextInset);
    const QString name = QFontMetrics(nameFont).elidedText(index.data().toString(), Qt::ElideRight, nameWidth);
    painter->drawText(QRect(text.left(), text.top(), nameWidth, text.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      name);
    painter->restore();
}

} // namespace vantora
