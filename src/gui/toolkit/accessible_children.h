#pragma once

#include <QAccessible>
#include <QHash>

#include <functional>

namespace vantora {

// The children of an accessible interface that are no objects of their own (a list's
// painted rows, a row's painted buttons): made when first asked for, registered with
// QAccessible so that they have ids, and deleted with their owner.
class AccessibleChildren
{
public:
    AccessibleChildren() = default;
    AccessibleChildren(const AccessibleChildren &) = delete;
    AccessibleChildren &operator=(const AccessibleChildren &) = delete;
    ~AccessibleChildren();

    QAccessibleInterface *get(int index, const std::function<QAccessibleInterface *()> &make);

private:
    QHash<int, QAccessible::Id> m_ids;
};

} // namespace vantora
