#pragma once

#include <QString>

namespace vantora {

// One entry of the side bar: a Material icon name and its label.
struct SideBarItem
{
    QString iconName;
    QString label;
};

} // namespace vantora
