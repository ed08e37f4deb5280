/*
 * Draws a filled rounded box with a thin border, either for this widget or straight onto a
 * caller's painter. The setters store a value and request a repaint, and paintEvent() passes what
 * is stored to paintOutline().
 */
#include "const/form_card.h"

#include "toolkit/palette.h"

#include <QPainter>

namespace vantora {

FormCard::FormCard(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
}

void FormCard::setRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void FormCard::setFill(const QColor &fill)
{
    m_fill = fill;
    update();
}

void FormCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintOutline(painter, rect(), m_radius, m_fill);
}

void FormCard::paintOutline(QPainter &painter, const QRectF &rect, qreal radius, const QColor &fill)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette::darkBlue(), 1));
    painter.setBrush(fill);
    // Half a pixel inwards keeps the 1-pixel pen inside the rectangle: a width of 100 is stroked
    // along 0.5 and 99.5, covering 0 to 100.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

} // namespace vantora
