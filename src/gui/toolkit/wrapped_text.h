#pragma once

#include <QRect>
#include <QString>

class QFont;
class QPainter;

namespace vantora {

// Draws `text` in the painter's font and pen, wrapped at word boundaries inside `area`:
// only whole lines, and the last line that fits ends in an ellipsis when text remains.
// For painted cards, where a cut-off half line would look broken:
//   painter.setFont(textFont(14));
//   drawWrappedText(painter, descriptionArea, event.description.value_or(QString()));
void drawWrappedText(QPainter &painter, const QRect &area, const QString &text,
                     Qt::Alignment horizontal = Qt::AlignLeft);

// A card's labelled line: `label` in `labelFont`, then `text` in `textFont` wrapped
// beside it, `gap` pixels after the label, at most `maxLines` lines (0: as many as
// `area` holds). Returns the height used, for the next line below:
//   y += drawLabelledText(painter, QRect(left, y, width, bottom - y), "Start Date:", event.startDate,
//                         textFont(13, QFont::DemiBold), textFont(13));
int drawLabelledText(QPainter &painter, const QRect &area, const QString &label, const QString &text,
                     const QFont &labelFont, const QFont &textFont, int maxLines = 1, int gap = 0);

} // namespace vantora
