/*
 * Keeps one accessible interface per index, made by the caller's function on the first request and
 * found again by its registered id. Destroying the cache deletes the interfaces registered in it.
 */
#include "toolkit/accessible_children.h"

namespace vantora {

AccessibleChildren::~AccessibleChildren()
{
    for (QAccessible::Id id : std::as_const(m_ids))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface *AccessibleChildren::get(int index, const std::function<QAccessibleInterface *()> &make)
{
    if (const auto known = m_ids.constFind(index); known != m_ids.cend())
        return QAccessible::accessibleInterface(*known);
    QAccessibleInterface *child = make();
    m_ids.insert(index, QAccessible::registerAccessibleInterface(child));
    return child;
}

} // namespace vantora
