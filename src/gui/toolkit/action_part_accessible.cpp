/*
 * Supplies what row and button interfaces share: the window, the model index and the conversion
 * from viewport to screen rectangles.
 */
#include "toolkit/action_part_accessible.h"

#include "toolkit/action_list_view.h"

#include <QWindow>

namespace vantora {

QWindow *ActionPartAccessible::window() const
{
    return m_view ? m_view->window()->windowHandle() : nullptr;
}

void *ActionPartAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}

QModelIndex ActionPartAccessible::index() const
{
    // Looked up by number on each call, so after a removal the object answers for whichever card
    // now has that row.
    return m_view && m_view->model() ? m_view->model()->index(m_row, 0) : QModelIndex();
}

QRect ActionPartAccessible::onScreen(const QRect &area) const
{
    return m_view ? QRect(m_view->viewport()->mapToGlobal(area.topLeft()), area.size()) : QRect();
}

QAccessible::State ActionPartAccessible::shownState(const QRect &area) const
{
    QAccessible::State state;
    state.focusable = true;
    // m_view is not checked here, so callers test isValid() first.
    state.offscreen = !m_view->viewport()->rect().intersects(area);
    return state;
}

} // namespace vantora
