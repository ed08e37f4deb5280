/*
 * Paints a single tinted icon centred in the button, over a round halo that answers focus, hover
 * and press.
 */
#include "components/icon_button.h"

#include "toolkit/material_icon.h"

#include <QPainter>

namespace vantora {

IconButton::IconButton(const QString &iconName, const QString &accessibleName, const QColor &color,
                       int iconSize, QWidget *parent)
    : PaintedButton(parent), m_iconName(iconName), m_color(color), m_iconSize(iconSize)
{
    // The icon has no caption, so the same text serves assistive technology and the tooltip.
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
}

// Leaves 8 pixels on each side for the halo: an icon of 24 gives a button of 40 by 40.
QSize IconButton::sizeHint() const
{
    return {m_iconSize + 16, m_iconSize + 16};
}

void IconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (hasFocus() || isDown() || underMouse()) {
        QColor halo = m_color;
        // A press is drawn stronger than hover or focus, and wins when they coincide.
        halo.setAlpha(isDown() ? 70 : 40);
        painter.setPen(Qt::NoPen);
        painter.setBrush(halo);
        painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
    }
    const QPixmap icon = materialIconPixmap(m_iconName, m_iconSize, m_color);
    // On a high-density screen the pixmap has more pixels than it covers: 48 at a ratio of 2 is 24
    // here. Centring must use this logical size.
    const QSize logical = icon.deviceIndependentSize().toSize();
    painter.drawPixmap(QRect(QPoint((width() - logical.width()) / 2, (height() - logical.height()) / 2), logical), icon);
}

} // namespace vantora
