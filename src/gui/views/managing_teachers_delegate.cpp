/*
 * Paints teachers as cards straight into the rows of a list, without a widget per teacher.
 * sizeHint() reserves the row, cardRect() places the card inside it and actionRect() places the
 * pencil and "Delete" inside the card; painting goes through the same functions, so a change to
 * the geometry belongs there. The texts and the picture address come from the model's roles at
 * each paint. The card width is set from outside, and until then a card takes the full width of
 * its row.
 */
#include "views/managing_teachers_delegate.h"

#include "const/icon_button.h"
#include "const/custom_button.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"
#include "toolkit/picture_circles.h"
#include "views/managing_teachers_model.h"

#include <QPainter>

namespace vantora {

namespace {
constexpr int kPadding = 20;
constexpr int kPicture = 60;
constexpr int kGap = 16;
constexpr qreal kRadius = 12;
constexpr int kPencil = 24;
constexpr int kPencilArea = kPencil + 16;
// The pencil's and "Delete"'s tops, from the card's top.
constexpr int kEditTop = 26;
// The pencil's area is 40 high and spans 26 to 66, the button 84 to 124. In a card 150 high that
// leaves 26 above, 18 between and 26 below, so a new card height needs new tops.
constexpr int kDeleteTop = 84;
} // namespace

ManagingTeachersDelegate::ManagingTeachersDelegate(QWidget *surface, QObject *parent)
    : CardListDelegate(parent, CardGap), m_pictures(new PictureCircles(surface, this))
{
}

// The gap belongs to the top of the row, so the card starts 30 below it. With a card width of 600
// in a row of 800 the card is moved in by 100; a row narrower than the card width shrinks the card
// instead.
QRect ManagingTeachersDelegate::cardRect(const QRect &row, const QModelIndex &) const
{
    const int width = m_cardWidth > 0 ? qMin(m_cardWidth, row.width()) : row.width();
    return QRect(row.left() + (row.width() - width) / 2, row.top() + CardGap, width, CardHeight);
}

QSize ManagingTeachersDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    // The last card keeps a gap below it too.
    const bool last = index.row() == index.model()->rowCount() - 1;
    // A row takes 30 + 150 = 180, the last one 210. The height therefore depends on the position,
    // and rows cannot be treated as equally high.
    return {m_cardWidth, CardGap + CardHeight + (last ? CardGap : 0)};
}

// QRect::right() is the last pixel inside, hence the + 1. For a card at 0 that is 600 wide, right
// becomes 580, the pencil's area starts at 540 and "Delete" at 480, and both end at the same edge.
QRect ManagingTeachersDelegate::actionRect(const QRect &card, int action) const
{
    // The pencil above "Delete", both at the right.
    const int right = card.right() - kPadding + 1;
    if (action == Edit)
        return QRect(right - kPencilArea, card.top() + kEditTop, kPencilArea, kPencilArea);
    return QRect(QPoint(right - deleteSize.width(), card.top() + kDeleteTop), deleteSize);
}

QString ManagingTeachersDelegate::actionName(const QModelIndex &index, int action) const
{
    // data() without a role reads the display text, which the model fills with the teacher's name.
    const QString name = index.data().toString();
    return action == Edit ? tr("Edit %1").arg(name) : tr("Delete %1").arg(name);
}

void ManagingTeachersDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    // option.rect is the whole row with its gap, so the card has to be worked out before anything
    // is drawn.
    const QRect card = cardRect(option.rect, index);
    // The view hands the same painter on to other rows, so pen, brush, font and render hint are
    // put back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The card's own outline, thicker while the keyboard is on it.
    const bool focused = option.state & QStyle::State_HasFocus;
    const qreal border = focused ? 2 : 1;
    painter->setPen(QPen(palette::darkBlue(), border));
    painter->setBrush(Qt::white);
    // A pen is centred on its path. Moving the path in by half the border, 1 for a focused card
    // and 0.5 otherwise, keeps the whole outline within the card.
    painter->drawRoundedRect(QRectF(card).adjusted(border / 2, border / 2, -border / 2, -border / 2), kRadius, kRadius);

    const QRectF circle(card.left() + kPadding, card.top() + (card.height() - kPicture) / 2, kPicture, kPicture);
    m_pictures->paint(*painter, circle, index.data(ManagingTeachersModel::ImageRole).toString());
    paintLines(*painter, card, index.data(ManagingTeachersModel::LinesRole).toStringList());
    paintActions(*painter, option, index, card);
    painter->restore();
}

void ManagingTeachersDelegate::paintLines(QPainter &painter, const QRect &card, const QStringList &lines) const
{
    // Guards the division by the number of lines further down.
    if (lines.isEmpty())
        return;
    const int left = card.left() + kPadding + kPicture + kGap;
    const int right = card.right() + 1 - kPadding - deleteSize.width() - kGap;
    const QRect area(left, card.top() + kPadding, qMax(0, right - left), card.height() - 2 * kPadding);
    const QFont bold = textFont(13, QFont::Bold);
    const QFontMetrics metrics(bold);
    painter.setPen(palette::darkBlue());
    painter.setFont(bold);
    const int lineHeight = area.height() / int(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QRect line(area.left(), area.top() + i * lineHeight, area.width(), lineHeight);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(lines[i], Qt::ElideRight, line.width()));
    }
}

void ManagingTeachersDelegate::paintActions(QPainter &painter, const QStyleOptionViewItem &option,
                                            const QModelIndex &index, const QRect &card) const
{
    // Hover, press and focus are asked for separately for the two actions. The pencil shows
    // keyboard focus the same way as hover, while "Delete" shades its fill for the mouse and
    // passes focus on by itself.
    const ActionState edit = actionState(option, index, Edit);
    IconButton::paintFace(painter, actionRect(card, Edit), QStringLiteral("edit_outlined"), kPencil,
                          palette::darkBlue(), edit.hovered || edit.focused, edit.down);
    const ActionState remove = actionState(option, index, Delete);
    CustomButton::Look look = CustomButton::filledLook(palette::errorRed());
    look.fill = CustomButton::shadedFill(look.fill, remove.down, remove.hovered);
    CustomButton::paintFace(painter, actionRect(card, Delete), look, QStringLiteral("Delete"), remove.focused);
}

} // namespace vantora
