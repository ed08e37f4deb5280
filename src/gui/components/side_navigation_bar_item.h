#pragma once

#include "toolkit/side_bar_item.h"
#include "toolkit/side_bar_theme.h"

#include <QList>

namespace vantora {

// The seven entries of the main shell's side bar.
const QList<SideBarItem> &sideBarItems();
// The three entries of a student's pages.
const QList<SideBarItem> &studentInformationSideBarItems();

// Both shells share one look: medium blue, the selected entry on white in dark blue.
SideBarTheme shellSideBarTheme();
SideBarTheme shellSideBarExtendedTheme();

} // namespace vantora
