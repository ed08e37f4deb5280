#include "toolkit/accessible_rows.h"

#include <algorithm>

namespace vantora {

AccessibleRows::~AccessibleRows()
{
    for (QAccessible::Id id : std::as_const(m_ids))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface *AccessibleRows::get(const QModelIndex &index, const std::function<QAccessibleInterface *()> &make)
{
    if (!index.isValid())
        return nullptr;
    // A persistent index made for a row the model already follows is that same one,
    // wherever the row has moved since.
    const QPersistentModelIndex row(index);
    if (const auto known = m_ids.constFind(row); known != m_ids.cend())
        return QAccessible::accessibleInterface(*known);
    if (m_ids.size() >= m_sweepAt)
        sweep();
    QAccessibleInterface *made = make();
    m_ids.insert(row, QAccessible::registerAccessibleInterface(made));
    return made;
}

void AccessibleRows::sweep()
{
    for (auto it = m_ids.begin(); it != m_ids.end();) {
        if (it.key().isValid()) {
            ++it;
            continue;
        }
        QAccessible::deleteAccessibleInterface(*it);
        it = m_ids.erase(it);
    }
    // Twice as many as are left before the next sweep, so that sweeping stays cheap.
    m_sweepAt = std::max<qsizetype>(64, 2 * m_ids.size());
}

} // namespace vantora
