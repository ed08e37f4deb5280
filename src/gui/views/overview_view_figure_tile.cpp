/*
 * Paints a rounded button with a large figure above a smaller label. Painting works from the two
 * members, so setFigure() also has to renew the button's text and ask for a repaint.
 */
#include "views/overview_view_figure_tile.h"

#include "toolkit/fonts.h"
#include "toolkit/palette.h"

#include <QPainter>
#include <QPainterPath>

namespace vantora {

OverviewViewFigureTile::OverviewViewFigureTile(const QString &label, QWidget *parent)
    : PaintedButton(parent), m_label(label)
{
    setFigure(QStringLiteral("–"));
    setMinimumHeight(96);
}

void OverviewViewFigureTile::setFigure(const QString &figure)
{
    m_figure = figure;
    setText(m_label + QStringLiteral(": ") + figure);
    update();
}

void OverviewViewFigureTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The inset of 1 leaves room for the focus outline, whose pen is 2 wide and centred on the
    // path.
    shape.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 16, 16);
    QColor fill = palette::darkBlue();
    if (isDown())
        fill = fill.lighter(140);
    else if (underMouse() || hasFocus())
        fill = fill.lighter(120);
    painter.fillPath(shape, fill);
    if (hasFocus()) {
        painter.setPen(QPen(Qt::white, 2, Qt::DashLine));
        painter.drawPath(shape);
    }
    const QRect area = rect().adjusted(16, 8, -16, -8);
    painter.setPen(Qt::white);
    // A long figure (an amount with its currency) is drawn smaller rather than cut.
    int points = 26;
    painter.setFont(textFont(points, QFont::Bold));
    // Goes down in steps of 2 and stops at 12 points, even if the figure is still too wide.
    while (points > 12 && painter.fontMetrics().horizontalAdvance(m_figure) > area.width())
        painter.setFont(textFont(points -= 2, QFont::Bold));
    // In a tile 96 high the area is 80: the figure is centred in the top 54 and the label starts
    // 45 down.
    painter.drawText(area.adjusted(0, 0, 0, -area.height() / 3), Qt::AlignCenter, m_figure);
    painter.setFont(textFont(12));
    painter.drawText(area.adjusted(0, area.height() * 2 / 3 - 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     painter.fontMetrics().elidedText(m_label, Qt::ElideRight, area.width()));
}

} // namespace vantora
