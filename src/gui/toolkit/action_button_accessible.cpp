/*
 * Answers assistive technology for one painted button, known by row and action number because it
 * has no widget. Name, place and state are read from the view and its delegate on each request,
 * after isValid() has confirmed that both still exist. A press goes through the view's
 * pressAction().
 */
#include "toolkit/action_button_accessible.h"

#include "toolkit/action_card_delegate.h"
#include "toolkit/action_list_view.h"

namespace vantora {

ActionButtonAccessible::ActionButtonAccessible(ActionListView *view, int row, int action)
    : ActionPartAccessible(view, row), m_action(action)
{
}

bool ActionButtonAccessible::isValid() const
{
    // index() is tested first, as it is invalid once the view is gone. With two actions, 1 passes
    // and 2 does not.
    return index().isValid() && m_view->cardDelegate() && m_action < m_view->cardDelegate()->actionCount();
}

QAccessibleInterface *ActionButtonAccessible::parent() const
{
    // Asking the list for its child returns the cached row instead of a second one.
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
    return isValid() ? onScreen(m_view->actionRect(index(), m_action)) : QRect();
}

QAccessible::State ActionButtonAccessible::state() const
{
    if (!isValid()) {
        QAccessible::State gone;
        gone.invalid = true;
        return gone;
    }
    QAccessible::State state = shownState(m_view->actionRect(index(), m_action));
    state.focused = m_view->hasFocus() && m_view->currentIndex() == index() && m_view->focusedAction() == m_action;
    return state;
}

void ActionButtonAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction() && isValid())
        m_view->pressAction(index(), m_action);
}

} // namespace vantora
