/*
 * Paints one entry by hand: highlight, focus ring, icon and label, in that order. The bar pushes
 * theme, icon position and label opacity in through setAppearance(), and painting combines these
 * stored values with the button's checked, focus and hover state. Until the first such call the
 * default theme applies and the label is invisible.
 */
#include "toolkit/side_bar_cell.h"

#include "toolkit/material_icon.h"

#include <QPainter>

namespace vantora {

namespace {
constexpr int kVerticalPadding = 12;
constexpr int kHighlightMargin = 8;
} // namespace

SideBarCell::SideBarCell(int index, const SideBarItem &item, QWidget *parent)
    // A label such as "Courses & Groups" must not turn into an Alt shortcut.
    : PaintedButton(QString(item.label).replace(QLatin1Char('&'), QLatin1String("&&")), parent)
    , m_index(index)
    , m_item(item)
{
    setObjectName(QStringLiteral("sideBarItem_%1").arg(index));
    setToolTip(item.label);
    setAccessibleName(item.label);
    setCheckable(true);
    // Qt applies this among buttons with the same parent, so the cells of a bar must share one
    // column widget.
    setAutoExclusive(true);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int SideBarCell::index() const
{
    return m_index;
}

const SideBarItem &SideBarCell::item() const
{
    return m_item;
}

void SideBarCell::setAppearance(const SideBarTheme &theme, int iconLeft, qreal labelOpacity)
{
    // The hinted height depends on the icon size alone, 24 + 2 * 12 = 48 by default. Animation
    // frames that change only the width or the colours skip the layout request.
    const bool heightChanged = theme.iconSize != m_theme.iconSize;
    m_theme = theme;
    m_iconLeft = iconLeft;
    m_labelOpacity = labelOpacity;
    if (heightChanged)
        updateGeometry();
    update();
}

qreal SideBarCell::labelOpacity() const
{
    return m_labelOpacity;
}

QSize SideBarCell::sizeHint() const
{
    return {m_theme.width, m_theme.iconSize + 2 * kVerticalPadding};
}

void SideBarCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF highlight = QRectF(rect()).adjusted(kHighlightMargin, 0, -kHighlightMargin, 0);
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_theme.selectedItemBackground);
        painter.drawRoundedRect(highlight, m_theme.selectedItemRadius, m_theme.selectedItemRadius);
    }
    if (hasFocus()) {
        painter.setPen(QPen(m_theme.selectedTextColor, 1.5));
        painter.setBrush(Qt::NoBrush);
        // The ring is inset by one pixel so that the outer half of its 1.5 pixel pen is not
        // clipped at the cell's top and bottom.
        painter.drawRoundedRect(highlight.adjusted(1, 1, -1, -1), m_theme.selectedItemRadius,
                                m_theme.selectedItemRadius);
    }

    const int iconTop = (height() - m_theme.iconSize) / 2;
    const QColor iconColor = isChecked() ? m_theme.selectedIconColor : m_theme.iconColor;
    painter.drawPixmap(m_iconLeft, iconTop,
                       materialIconPixmap(m_item.iconName, m_theme.iconSize, iconColor));

    if (m_labelOpacity <= 0.0)
        return;
    const QColor textColor = isChecked()   ? m_theme.selectedTextColor
                             : underMouse() ? m_theme.hoverTextColor
                                            : m_theme.textColor;
    const int labelLeft = m_iconLeft + m_theme.iconSize + m_theme.labelLeftInset;
    // With the default theme the label starts at 23 + 24 + 16 = 63. A width of 200 leaves 200 - 63
    // - 8 = 129 pixels, while 70 would give -1, hence the lower limit.
    const QRect labelRect(labelLeft, 0, qMax(0, width() - labelLeft - kHighlightMargin), height());
    // Set only now, because it would fade the highlight and the icon as well.
    painter.setOpacity(m_labelOpacity);
    painter.setPen(textColor);
    // Draws the item's own label, since the button text has its ampersands doubled.
    painter.drawText(labelRect, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(m_item.label, Qt::ElideRight, labelRect.width()));
}

} // namespace vantora
