#pragma once

#include "toolkit/side_bar_item.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace vantora {

// One entry of a shell's side bar, whole: its icon and label, the title the shell shows
// while it is selected (if any), and the view it opens, made from the shell's context
// (nothing for the main shell, the student for a student's pages). A shell's entries
// are one table of these, so adding an entry is adding a row.
template<class... Context>
struct ShellSection
{
    SideBarItem item;
    QString title;
    std::function<QWidget *(Context...)> makeView;
};

template<class... Context>
QList<SideBarItem> sideBarItemsOf(const QList<ShellSection<Context...>> &sections)
{
    QList<SideBarItem> items;
    for (const ShellSection<Context...> &section : sections)
        items.append(section.item);
    return items;
}

} // namespace vantora
