#include "components/side_navigation_bar_item.h"

#include "toolkit/palette.h"

namespace vantora {

const QList<SideBarItem> &sideBarItems()
{
    static const QList<SideBarItem> items{
        {QStringLiteral("home"), QStringLiteral("Dashboard")},
        {QStringLiteral("groups"), QStringLiteral("Manage Students")},
        {QStringLiteral("group_outlined"), QStringLiteral("Manage teachers")},
        {QStringLiteral("event_note"), QStringLiteral("Events & Messages")},
        {QStringLiteral("payments_outlined"), QStringLiteral("Manage Payments")},
        {QStringLiteral("app_registration_outlined"), QStringLiteral("Pre-Registration")},
        {QStringLiteral("history_outlined"), QStringLiteral("Archive")},
    };
    return items;
}

const QList<SideBarItem> &studentInformationSideBarItems()
{
    static const QList<SideBarItem> items{
        {QStringLiteral("description_outlined"), QStringLiteral("Student's Information")},
        {QStringLiteral("contact_page_outlined"), QStringLiteral("Parent's Information")},
        {QStringLiteral("grading"), QStringLiteral("Grades")},
    };
    return items;
}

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
    SideBarTheme theme = shellSideBarTheme();
    theme.width = 200;
    return theme;
}

} // namespace vantora
