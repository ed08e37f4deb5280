/*
 * Holds what cards and their buttons answer alike: whether their row still exists, where an area
 * lies on the screen and whether it shows.
 */
#include "toolkit/card_part_accessible.h"

#include "toolkit/card_list_view.h"

#include <QWindow>

namespace vantora {

QWindow *CardPartAccessible::window() const
{
    return m_view ? m_view->window()->windowHandle() : nullptr;
}

void *CardPartAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: the action interface is a second base class, at another address than the
    // object's first base.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}

QModelIndex CardPartAccessible::index() const
{
    // After the view is given another model, the persistent index may still be valid in the old
    // one; comparing the models makes such a card count as gone.
    return m_view && m_card.isValid() && m_card.model() == m_view->model() ? QModelIndex(m_card) : QModelIndex();
}

QRect CardPartAccessible::onScreen(const QRect &area) const
{
    return m_view ? QRect(m_view->viewport()->mapToGlobal(area.topLeft()), area.size()) : QRect();
}

QAccessible::State CardPartAccessible::shownState(const QRect &area) const
{
    QAccessible::State state;
    state.focusable = true;
    // An area that is partly visible counts as on screen. m_view is not tested here, so callers
    // must first know that the view exists.
    state.offscreen = !m_view->isVisible() || !m_view->viewport()->rect().intersects(area);
    return state;
}

} // namespace vantora
