#pragma once

#include "toolkit/palette.h"

#include <QColor>

namespace vantora {

// Look of the side bar in one state; the bar blends two of them while it animates.
struct SideBarTheme
{
    int width = 70;
    QColor backgroundColor = palette::darkBlue();
    QColor iconColor = QColor(255, 255, 255, 170);
    QColor selectedIconColor = Qt::white;
    QColor textColor = QColor(255, 255, 255, 170);
    QColor selectedTextColor = Qt::white;
    QColor hoverTextColor = Qt::white;
    QColor selectedItemBackground = palette::mediumBlue();
    qreal selectedItemRadius = 10.0;
    // Space between an item's icon and its label.
    int labelLeftInset = 16;
    int iconSize = 24;

    static SideBarTheme collapsedDefault();
    static SideBarTheme extendedDefault();

    // `progress` 0 gives this theme, 1 gives `other`.
    SideBarTheme blendedWith(const SideBarTheme &other, qreal progress) const;
};

} // namespace vantora
