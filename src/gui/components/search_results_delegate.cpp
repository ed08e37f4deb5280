/*
 * Draws each search result as a rounded card with two lines of text, and puts a heading above it
 * when the model's section role is not empty. sizeHint() and paint() test that same role, so the
 * height reserved for a row and the space paint() uses have to change together.
 */
#include "components/search_results_delegate.h"

#include "components/search_results_model.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

#include <QPainter>

namespace vantora {

namespace {
constexpr int Inset = 14;
} // namespace

void SearchResultsDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QRect row = option.rect;
    const QString section = index.data(SearchResultsModel::SectionRole).toString();
    if (!section.isEmpty()) {
        // Lined up with the titles below it.
        const QRect heading(row.left() + 4 + Inset, row.top(), row.width() - 8 - 2 * Inset, SectionHeight - 2);
        painter->setFont(textFont(10, QFont::Bold));
        painter->setPen(palette::mediumBlue());
        painter->drawText(heading, Qt::AlignLeft | Qt::AlignBottom, section.toUpper());
        // A row with a heading is 82 high; moving the top down by 30 leaves the same 52 for the
        // card as in other rows.
        row.setTop(row.top() + SectionHeight);
    }
    const QRect card = row.adjusted(4, 2, -4, -2);
    if (option.state & (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver)) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0xE3, 0xEC, 0xFA));
        painter->drawRoundedRect(card, 8, 8);
    }
    // Selection and hover get only the fill, while focus adds this outline over it.
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(palette::darkBlue(), 1.5));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(card, 8, 8);
    }
    // Of the 52 pixels the card keeps 48 and the text 36, so title and detail get 18 each.
    const QRect text = card.adjusted(Inset, 6, -Inset, -6);
    painter->setFont(textFont(12, QFont::DemiBold));
    painter->setPen(palette::darkBlue());
    // Measured after the font is set, so the text is cut to the width it really takes.
    const QFontMetrics titleMetrics(painter->font());
    painter->drawText(text.adjusted(0, 0, 0, -text.height() / 2), Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, text.width()));
    painter->setFont(textFont(10));
    painter->setPen(QColor(0x5F, 0x63, 0x68));
    const QFontMetrics detailMetrics(painter->font());
    painter->drawText(text.adjusted(0, text.height() / 2, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      detailMetrics.elidedText(index.data(SearchResultsModel::DetailRole).toString(), Qt::ElideRight,
                                               text.width()));
    painter->restore();
}

QSize SearchResultsDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool heading = !index.data(SearchResultsModel::SectionRole).toString().isEmpty();
    return {option.rect.width(), RowHeight + (heading ? SectionHeight : 0)};
}

} // namespace vantora
