#pragma once

#include "core/backend/identifier_order.h"

namespace vantora {

// The order in which lists read a part at a time come (getPaymentsPage and the like): a
// page that places a changed record among those it read uses this order.
inline bool recordIdLess(QStringView a, QStringView b)
{
    return identifierLess(a, b);
}

} // namespace vantora
