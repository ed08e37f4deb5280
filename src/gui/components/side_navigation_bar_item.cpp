/*
 * Supplies the side bar's colours and measures for its collapsed and extended states.
 */
#include "components/side_navigation_bar_item.h"

#include "toolkit/palette.h"

namespace vantora {

SideBarTheme shellSideBarTheme()
{
    SideBarTheme theme;
    theme.width = 70;
    theme.backgroundColor = palette::mediumBlue();
    theme.iconColor = Qt::white;
    theme.selectedIconColor = palette::darkBlue();
    theme.textColor = Qt::white;
    theme.selectedTextColor = palette::darkBlue();
    theme.hoverTextColor = Qt::white;
    theme.selectedItemBackground = Qt::white;
    theme.selectedItemRadius = 10;
    theme.labelLeftInset = 10;
    return theme;
}

SideBarTheme shellSideBarExtendedTheme()
{
    // Starts from the collapsed theme, so a colour changed there carries over to both states; only
    // the width differs, 200 against 70.
    SideBarTheme theme = shellSideBarTheme();
    theme.width = 200;
    return theme;
}

} // namespace vantora
