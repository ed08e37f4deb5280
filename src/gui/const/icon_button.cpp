/*
 * Draws an icon centred over an optional round halo. The paint event turns focus, hover and press
 * into two flags for paintFace(), which needs no widget, and the size hint leaves 8 pixels around
 * the icon.
 */
#include "const/icon_button.h"

#include "toolkit/material_icon.h"

#include <QPainter>

namespace vantora {

IconButton::IconButton(const QString &iconName, const QString &accessibleName, const QColor &color,
                       int iconSize, QWidget *parent)
    : PaintedButton(parent), m_iconName(iconName), m_color(color), m_iconSize(iconSize)
{
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
}

QSize IconButton::sizeHint() const
{
    return {m_iconSize + 16, m_iconSize + 16};
}

void IconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFace(painter, rect(), m_iconName, m_iconSize, m_color, hasFocus() || underMouse(), isDown());
}

void IconButton::paintFace(QPainter &painter, const QRect &area, const QString &iconName, int iconSize,
                           const QColor &color, bool highlighted, bool down)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (highlighted || down) {
        QColor halo = color;
        // A press outranks focus and hover: its halo has an alpha of 70 out of 255 instead of 40.
        halo.setAlpha(down ? 70 : 40);
        painter.setPen(Qt::NoPen);
        painter.setBrush(halo);
        painter.drawEllipse(area.adjusted(1, 1, -1, -1));
    }
    const QPixmap icon = materialIconPixmap(iconName, iconSize, color);
    // Centring needs the size in layout units: at a pixel ratio of 2, a 48-pixel pixmap counts as
    // 24, so in an area 40 wide it starts 8 from the left.
    const QSize logical = icon.deviceIndependentSize().toSize();
    const QPoint corner(area.left() + (area.width() - logical.width()) / 2, area.top() + (area.height() - logical.height()) / 2);
    painter.drawPixmap(QRect(corner, logical), icon);
    painter.restore();
}

} // namespace vantora
