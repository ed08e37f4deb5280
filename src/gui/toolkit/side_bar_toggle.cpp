/*
 * Draws an arrow whose direction, position and text follow the flag given to setAppearance(). A
 * click changes nothing here: the owner listens for it and hands the new state back.
 */
#include "toolkit/side_bar_toggle.h"

#include "toolkit/material_icon.h"

#include <QPainter>

namespace vantora {

namespace {
constexpr int kMargin = 14;
} // namespace

SideBarToggle::SideBarToggle(QWidget *parent) : PaintedButton(parent)
{
    setObjectName(QStringLiteral("sideBarToggle"));
    setContextMenuPolicy(Qt::PreventContextMenu);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Gives the button its text and tooltip before the owner supplies a theme.
    setAppearance(m_theme, false);
}

void SideBarToggle::setAppearance(const SideBarTheme &theme, bool extended)
{
    m_theme = theme;
    m_extended = extended;
    // This text is not painted; it serves the tooltip and, as the button's text, assistive tools.
    setText(extended ? tr("Collapse menu") : tr("Extend menu"));
    setToolTip(text());
    updateGeometry();
    update();
}

bool SideBarToggle::showsExtended() const
{
    return m_extended;
}

QSize SideBarToggle::sizeHint() const
{
    return {m_theme.iconSize + 2 * kMargin, m_theme.iconSize + 2 * kMargin};
}

void SideBarToggle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int side = m_theme.iconSize;
    // At width 200 the extended arrow starts at 200 - 14 - 24 = 162. At width 70 the collapsed one
    // starts at (70 - 24) / 2 = 23, in line with the cells' icons.
    const int left = m_extended ? width() - kMargin - side : (width() - side) / 2;
    const QString icon = m_extended ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward");
    painter.drawPixmap(left, (height() - side) / 2,
                       materialIconPixmap(icon, side, m_theme.iconColor));
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_theme.selectedTextColor, 1.5));
        // The ring lies 6 pixels outside the icon on each side, within the 14 pixel margin that
        // sizeHint() reserves.
        painter.drawRoundedRect(QRectF(left - 6, (height() - side) / 2.0 - 6, side + 12, side + 12),
                                6, 6);
    }
}

} // namespace vantora
