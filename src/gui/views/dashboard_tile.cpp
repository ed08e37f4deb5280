/*
 * Paints the tile by hand on each paint event: rounded fill, focus outline, then title, coloured
 * by the button's current state.
 */
#include "views/dashboard_tile.h"

#include "toolkit/fonts.h"
#include "toolkit/palette.h"

#include <QPainter>
#include <QPainterPath>

namespace vantora {

DashboardTile::DashboardTile(const QString &text, QWidget *parent) : PaintedButton(text, parent)
{
}

void DashboardTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 20, 20);
    // The first matching state wins: a disabled tile fades to alpha 110 of 255 even under the
    // mouse.
    QColor fill = palette::darkBlue();
    if (!isEnabled())
        fill.setAlpha(110);
    else if (isDown())
        fill = fill.lighter(140);
    else if (underMouse() || hasFocus())
        fill = fill.lighter(120);
    painter.fillPath(shape, fill);
    if (hasFocus()) {
        painter.setPen(QPen(Qt::white, 2, Qt::DashLine));
        painter.drawPath(shape);
    }
    // The font is set before measuring, since fontMetrics() follows the painter's current font. A
    // 200-pixel tile leaves 176 for the title.
    painter.setFont(textFont(20));
    const QRect area = rect().adjusted(12, 0, -12, 0);
    const QString shown = painter.fontMetrics().horizontalAdvance(text()) > area.width()
                              ? painter.fontMetrics().elidedText(text(), Qt::ElideRight, area.width())
                              : text();
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::AlignCenter, shown);
}

} // namespace vantora
