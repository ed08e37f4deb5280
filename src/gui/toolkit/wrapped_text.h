#pragma once

#include <QRect>
#include <QString>

class QPainter;

namespace vantora {

// Draws `text` in the painter's font and pen, wrapped at word boundaries inside `area`:
// only whole lines, and the last line that fits ends in an ellipsis when text remains.
// For painted cards, where a cut-off half line would look broken:
//   painter.setFont(textFont(14));
//   drawWrappedText(painter, descriptionArea, event.description.value_or(QString()));
void drawWrappedText(QPainter &painter, const QRect &area, const QString &text,
                     Qt::Alignment horizontal = Qt::AlignLeft);

} // namespace vantora
