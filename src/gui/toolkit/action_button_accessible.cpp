#include "toolkit/action_button_accessible.h"

#include "toolkit/action_card_delegate.h"
#include "toolkit/action_list_view.h"

#include <QWindow>

namespace vantora {

ActionButtonAccessible::ActionButtonAccessible(ActionListView *view, int row, int action)
    : m_view(view), m_row(row), m_action(action)
{
}

QModelIndex ActionButtonAccessible::index() const
{
    return m_view && m_view->model() ? m_view->model()->index(m_row, 0) : QModelIndex();
}

bool ActionButtonAccessible::isValid() const
{
    return index().isValid() && m_view->cardDelegate() && m_action < m_view->cardDelegate()->actionCount();
}

QWindow *ActionButtonAccessible::window() const
{
    return m_view ? m_view->window()->windowHandle() : nullptr;
}

QAccessibleInterface *ActionButtonAccessible::parent() const
{
    QAccessibleInterface *list = m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
    return list ? list->child(m_row) : nullptr;
}

QString ActionButtonAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return {};
    return m_view->cardDelegate()->actionName(index(), m_action);
}

QRect ActionButtonAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect area = m_view->actionRect(index(), m_action);
    return QRect(m_view->viewport()->mapToGlobal(area.topLeft()), area.size());
}

QAccessible::State ActionButtonAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.focusable = true;
    state.focused = m_view->hasFocus() && m_view->currentIndex() == index() && m_view->focusedAction() == m_action;
    state.offscreen = !m_view->viewport()->rect().intersects(m_view->actionRect(index(), m_action));
    return state;
}

void *ActionButtonAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}

void ActionButtonAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction() && isValid())
        m_view->pressAction(index(), m_action);
}

} // namespace vantora
