/*
 * Paints a record as two columns of text on an outlined card and builds the matching sentence for
 * assistive technology. paint() draws the outline first, measures the labels to place the value
 * column, then goes down the lines and lets each line's state choose how its value is drawn. It
 * keeps nothing between calls but two fonts, and the painter's state is restored on every way out.
 */
#include "const/label_value_card.h"

#include "toolkit/fonts.h"
#include "toolkit/palette.h"

#include <QPainter>

namespace vantora {

namespace {
constexpr int kColumnGap = 16;
constexpr qreal kArcSize = 16;

void paintArc(QPainter &painter, const QRectF &line)
{
    const QRectF arc(line.left(), line.center().y() - kArcSize / 2, kArcSize, kArcSize);
    painter.setPen(QPen(palette::darkBlue(), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, and a negative span runs clockwise: from twelve
    // o'clock through 270 degrees to nine o'clock, leaving the upper left quarter open.
    painter.drawArc(arc, 90 * 16, -270 * 16);
}
} // namespace

void LabelValueCard::paint(QPainter &painter, const QRectF &card, const QRectF &content,
                           const QList<CardLine> &lines, bool focused)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette::darkBlue(), focused ? 2.5 : 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), Radius, Radius);
    // An empty record still gets its outline, and the line count is a divisor below, so it must
    // not be zero there.
    if (lines.isEmpty()) {
        painter.restore();
        return;
    }

    static const QFont labelFont = textFont(FontSize, QFont::Bold);
    static const QFont valueFont = textFont(FontSize);
    // The widest label sets the value column for all lines: with content starting at 20 and labels
    // 60 and 80 wide, the values start at 20 + 80 + 16 = 116.
    qreal labelWidth = 0;
    for (const CardLine &line : lines)
        labelWidth = qMax(labelWidth, qreal(QFontMetricsF(labelFont).horizontalAdvance(line.label)));
    const qreal valueLeft = content.left() + labelWidth + kColumnGap;
    const qreal lineHeight = content.height() / lines.size();
    for (int i = 0; i < lines.size(); ++i) {
        const CardLine &line = lines.at(i);
        QRectF row(content.left(), content.top() + i * lineHeight, content.width(), lineHeight);
        if (line.state == CardLine::State::Problem) {
            // Its first line where a one-line value would stand, the rest below.
            const qreal firstLine = QFontMetricsF(valueFont).height();
            // For a row from 100 to 140 and a text height of 16, the top becomes 120 - 8 = 112.
            // The row then reaches down to the content's bottom, which gives the wrapped text its
            // room.
            const qreal top = row.center().y() - firstLine / 2;
            row = QRectF(row.left(), top, row.width(), content.bottom() - top);
        }
        const Qt::Alignment vertical = line.state == CardLine::State::Problem ? Qt::AlignTop : Qt::AlignVCenter;
        painter.setFont(labelFont);
        painter.setPen(palette::darkBlue());
        painter.drawText(QRectF(row.left(), row.top(), labelWidth, row.height()), Qt::AlignLeft | vertical,
                         line.label);
        const QRectF value(valueLeft, row.top(), content.right() - valueLeft, row.height());
        painter.setFont(valueFont);
        switch (line.state) {
        case CardLine::State::Loading:
            paintArc(painter, value);
            break;
        case CardLine::State::Problem: {
            painter.setPen(palette::errorRed());
            painter.drawText(value, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, line.value);
            painter.restore();
            return; // it takes the rest of the card
        }
        case CardLine::State::Error:
        case CardLine::State::Text:
            painter.setPen(line.state == CardLine::State::Error ? palette::errorRed() : QColor(Qt::black));
            // The elision measures with the value font set above, so a value too long for its
            // column ends in an ellipsis instead of running over the card's edge.
            painter.drawText(value, Qt::AlignLeft | Qt::AlignVCenter,
                             painter.fontMetrics().elidedText(line.value, Qt::ElideRight, int(value.width())));
            break;
        }
    }
    painter.restore();
}

// A loading line is spoken as "loading" whatever its value holds. Lines after a Problem are spoken
// too, although paint() stops there.
QString LabelValueCard::spoken(const QList<CardLine> &lines)
{
    QStringList parts;
    for (const CardLine &line : lines)
        parts.append(line.label + QLatin1Char(' ')
                     + (line.state == CardLine::State::Loading ? QStringLiteral("loading") : line.value));
    return parts.join(QStringLiteral(", "));
}

} // namespace vantora
