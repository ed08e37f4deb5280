/*
 * Paints an event as a framed card and gives the place and spoken name of its one button. Painting
 * runs from the top down, with a running y that each block moves on by its own height. The pencil
 * is drawn from the same actionRect() that editButtonRect() answers with, so the two stay
 * together.
 */
#include "views/event_messages_view_event_card.h"

#include "const/custom_messages_container.h"
#include "toolkit/fonts.h"
#include "toolkit/material_icon.h"
#include "toolkit/palette.h"
#include "toolkit/wrapped_text.h"
#include "views/event_messages_view_event_model.h"

#include <QPainter>

namespace vantora {

namespace {
constexpr int kPadding = 16;
constexpr int kIconSize = 24;
constexpr int kLabelGap = 5;
constexpr qreal kTitleSize = 20;
constexpr qreal kLineSize = 13;
} // namespace

QRect EventMessagesViewEventCard::editButtonRect(const QRect &itemRect) const
{
    return actionRect(cardRect(itemRect, {}), Edit);
}

// The number of the action is ignored because there is just one. For a card at 0,0 that is 500
// wide, right() is 499, so the button starts at x 455 and y 12 and is 32 pixels square, 4 more
// than the icon on each side.
QRect EventMessagesViewEventCard::actionRect(const QRect &card, int) const
{
    // A little larger than the icon, so that it is easy to hit.
    return {card.right() - kPadding - kIconSize - 4, card.top() + kPadding - 4, kIconSize + 8, kIconSize + 8};
}

// An event without a title gets its own wording, so that the name does not end after "Edit".
QString EventMessagesViewEventCard::actionName(const QModelIndex &index, int) const
{
    const QString title = index.data().toString();
    return title.isEmpty() ? QStringLiteral("Edit the untitled event") : QStringLiteral("Edit ") + title;
}

void EventMessagesViewEventCard::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const QRect card = cardRect(option.rect, index);
    painter->save();
    CustomMessagesContainer::paintFrame(*painter, card);
    // Painted after the frame, which would otherwise cover it, and before the texts.
    paintHighlight(*painter, option, card);
    painter->setPen(palette::darkBlue());

    const QRect edit = actionRect(card, Edit);
    painter->drawPixmap(edit.center().x() - kIconSize / 2, edit.center().y() - kIconSize / 2,
                        materialIconPixmap(QStringLiteral("edit"), kIconSize, palette::darkBlue()));

    const QRect inner = card.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    painter->setFont(textFont(kTitleSize, QFont::Bold));
    // Measured after setFont(), since the metrics are those of the painter's current font.
    const int titleHeight = painter->fontMetrics().height();
    // Centred on the card, clear of the edit button on both sides.
    const QRect titleArea = inner.adjusted(edit.width(), 0, -edit.width(), 0);
    // A 500 pixel card leaves 468 inside the padding and 404 for the title after 32 is taken from
    // both sides; a longer title is elided.
    painter->drawText(QRect(titleArea.left(), inner.top(), titleArea.width(), titleHeight), Qt::AlignCenter,
                      painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, titleArea.width()));

    int y = inner.top() + titleHeight + 8;
    const QRect lines(inner.left(), y, inner.width(), inner.bottom() - y);
    const QFont label = textFont(kLineSize, QFont::DemiBold);
    const QFont value = textFont(kLineSize);
    y += drawLabelledText(*painter, lines, QStringLiteral("Start Date:"),
                          index.data(EventMessagesViewEventModel::StartDateRole).toString(), label, value, 1,
                          kLabelGap);
    // The top moves down by what has been drawn so far: if the start date took 18 pixels, the end
    // date begins 18 below the top of `lines`.
    y += drawLabelledText(*painter, lines.adjusted(0, y - lines.top(), 0, 0), QStringLiteral("End Date"),
                          index.data(EventMessagesViewEventModel::EndDateRole).toString(), label, value, 1,
                          kLabelGap);
    painter->setFont(textFont(kLineSize, QFont::DemiBold));
    const int headingHeight = painter->fontMetrics().height();
    painter->drawText(QRect(inner.left(), y + 4, inner.width(), headingHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      QStringLiteral("Description:"));
    y += 4 + headingHeight;
    painter->setFont(textFont(kLineSize));
    // The description gets whatever height is left above the bottom padding.
    drawWrappedText(*painter, QRect(inner.left(), y, inner.width(), inner.bottom() - y),
                    index.data(EventMessagesViewEventModel::DescriptionRole).toString());
    painter->restore();
}

} // namespace vantora
