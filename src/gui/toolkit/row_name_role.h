#pragma once

#include <Qt>

namespace vantora {

// A model's name for a whole row of a table ("KET 1: 2 groups, 5 students"), which
// assistive technology reads in place of the row's cells (ItemRowAccessible).
constexpr int RowNameRole = Qt::UserRole + 0x0A11;

} // namespace vantora
