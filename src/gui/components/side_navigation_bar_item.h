#pragma once

#include "toolkit/side_bar_theme.h"

namespace vantora {

// Both shells share one look: medium blue, the selected entry on white in dark blue.
SideBarTheme shellSideBarTheme();
SideBarTheme shellSideBarExtendedTheme();

} // namespace vantora
