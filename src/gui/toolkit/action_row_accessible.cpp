#include "toolkit/action_row_accessible.h"

#include "toolkit/action_button_accessible.h"
#include "toolkit/action_card_delegate.h"
#include "toolkit/action_list_view.h"

#include <QWindow>

namespace vantora {

ActionRowAccessible::ActionRowAccessible(ActionListView *view, int row) : m_view(view), m_row(row) {}

ActionRowAccessible::~ActionRowAccessible()
{
    for (QAccessible::Id id : std::as_const(m_actions))
        QAccessible::deleteAccessibleInterface(id);
}

QModelIndex ActionRowAccessible::index() const
{
    return m_view && m_view->model() ? m_view->model()->index(m_row, 0) : QModelIndex();
}

bool ActionRowAccessible::isValid() const
{
    return index().isValid();
}

QWindow *ActionRowAccessible::window() const
{
    return m_view ? m_view->window()->windowHandle() : nullptr;
}

QAccessibleInterface *ActionRowAccessible::parent() const
{
    return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
}

int ActionRowAccessible::childCount() const
{
    return isValid() && m_view->cardDelegate() ? m_view->cardDelegate()->actionCount() : 0;
}

QAccessibleInterface *ActionRowAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    if (const auto known = m_actions.constFind(index); known != m_actions.cend())
        return QAccessible::accessibleInterface(*known);
    auto *button = new ActionButtonAccessible(m_view, m_row, index);
    m_actions.insert(index, QAccessible::registerAccessibleInterface(button));
    return button;
}

int ActionRowAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *button = dynamic_cast<const ActionButtonAccessible *>(child);
    return button && button->row() == m_row && button->isValid() ? button->action() : -1;
}

QAccessibleInterface *ActionRowAccessible::childAt(int x, int y) const
{
    for (int action = 0; action < childCount(); ++action) {
        QAccessibleInterface *button = child(action);
        if (button->rect().contains(x, y))
            return button;
    }
    return nullptr;
}

QString ActionRowAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return {};
    const QString accessible = index().data(Qt::AccessibleTextRole).toString();
    return accessible.isEmpty() ? index().data(Qt::DisplayRole).toString() : accessible;
}

QRect ActionRowAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect area = m_view->visualRect(index());
    return QRect(m_view->viewport()->mapToGlobal(area.topLeft()), area.size());
}

QAccessible::State ActionRowAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.focusable = true;
    state.selectable = true;
    const bool current = m_view->currentIndex() == index();
    state.focused = current && m_view->hasFocus();
    state.selected = m_view->selectionModel() && m_view->selectionModel()->isSelected(index());
    state.offscreen = !m_view->viewport()->rect().intersects(m_view->visualRect(index()));
    return state;
}

void *ActionRowAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}

QStringList ActionRowAccessible::actionNames() const
{
    return childCount() > 0 ? QStringList{pressAction(), setFocusAction()} : QStringList{setFocusAction()};
}

void ActionRowAccessible::doAction(const QString &actionName)
{
    if (!isValid())
        return;
    if (actionName == setFocusAction()) {
        m_view->setCurrentIndex(index());
        m_view->setFocus(Qt::OtherFocusReason);
    } else if (actionName == pressAction()) {
        m_view->pressAction(index(), 0);
    }
}

} // namespace vantora
