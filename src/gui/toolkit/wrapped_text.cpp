/*
 * Breaks text into lines of a fixed width and paints each line as a string of its own.
 * drawWrappedText() first lets QTextLayout find the line breaks, creating no more lines than fit
 * the height, then draws from the recorded positions. drawLabelledText() paints a label and hands
 * the rectangle to its right to drawWrappedText(), which takes its font from the painter.
 */
#include "toolkit/wrapped_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace vantora {

void drawWrappedText(QPainter &painter, const QRect &area, const QString &text, Qt::Alignment horizontal)
{
    const QFontMetrics metrics(painter.font());
    const int lineHeight = metrics.lineSpacing();
    // Integer division drops a partial line: a height of 50 with a spacing of 16 gives 3 lines. A
    // spacing of 0 gives no lines instead of a division by zero.
    const int maxLines = lineHeight > 0 ? area.height() / lineHeight : 0;
    if (maxLines <= 0 || area.width() <= 0 || text.isEmpty())
        return;
    QString flat = text;
    // QTextLayout breaks lines at the line separator, not at a newline character. One character
    // replaces one, so the positions the layout reports index `flat` directly.
    flat.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(flat, painter.font());
    QTextOption option(horizontal);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int y = 0;
    for (int lineNumber = 0; lineNumber < maxLines; ++lineNumber) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, y));
        y += lineHeight;
    }
    layout.endLayout();

    const int shown = layout.lineCount();
    for (int i = 0; i < shown; ++i) {
        const QTextLine line = layout.lineAt(i);
        const bool last = i == shown - 1;
        const int end = line.textStart() + line.textLength();
        QString lineText = flat.mid(line.textStart(), line.textLength());
        // Text beyond the last line that fits is replaced by an ellipsis.
        if (last && end < flat.size())
            lineText = metrics.elidedText(lineText + flat.mid(end), Qt::ElideRight, area.width());
        lineText.replace(QChar::LineSeparator, QLatin1Char(' '));
        const QRect lineRect(area.left(), area.top() + i * lineHeight, area.width(), lineHeight);
        painter.drawText(lineRect, int(horizontal) | Qt::AlignVCenter | Qt::TextSingleLine, lineText.trimmed());
    }
}

int drawLabelledText(QPainter &painter, const QRect &area, const QString &label, const QString &text,
                     const QFont &labelFont, const QFont &textFont, int maxLines, int gap)
{
    painter.setFont(labelFont);
    const int labelWidth = painter.fontMetrics().horizontalAdvance(label);
    const int lineHeight = qMax(painter.fontMetrics().lineSpacing(), QFontMetrics(textFont).lineSpacing());
    painter.drawText(QRect(area.left(), area.top(), labelWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, label);
    painter.setFont(textFont);
    // With 2 lines of 18 pixels in an area 100 high this is 36. The caller gets this reserved
    // height back even when the text fills fewer lines.
    const int height = maxLines > 0 ? qMin(area.height(), maxLines * lineHeight) : area.height();
    const int indent = labelWidth + gap;
    drawWrappedText(painter, QRect(area.left() + indent, area.top(), area.width() - indent, height), text);
    return height;
}

} // namespace vantora
