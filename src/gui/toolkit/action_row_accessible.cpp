/*
 * Presents one card as an accessible list item, known by its row number, with the painted buttons
 * as its children. Text, rectangle and state are read from the model and view at each request, and
 * a row that no longer exists reports itself invalid. Actions are passed to the view, so they take
 * the same path as keyboard and mouse.
 */
#include "toolkit/action_row_accessible.h"

#include "toolkit/action_button_accessible.h"
#include "toolkit/action_card_delegate.h"
#include "toolkit/action_list_view.h"

namespace vantora {

bool ActionRowAccessible::isValid() const
{
    return index().isValid();
}

QAccessibleInterface *ActionRowAccessible::parent() const
{
    return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
}

int ActionRowAccessible::childCount() const
{
    // Zero for a vanished row or a missing delegate, which makes child() return nullptr for any
    // index.
    return isValid() && m_view->cardDelegate() ? m_view->cardDelegate()->actionCount() : 0;
}

QAccessibleInterface *ActionRowAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // The cache calls the lambda on the first request for this button; later requests return the
    // same object.
    return m_buttons.get(index, [this, index] { return new ActionButtonAccessible(m_view, m_row, index); });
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
        // Both the point and rect() are in screen coordinates. A point on the card but beside its
        // buttons gives nullptr.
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
    // A model that supplies no accessible text is still announced by its display text.
    return accessible.isEmpty() ? index().data(Qt::DisplayRole).toString() : accessible;
}

QRect ActionRowAccessible::rect() const
{
    return isValid() ? onScreen(m_view->visualRect(index())) : QRect();
}

QAccessible::State ActionRowAccessible::state() const
{
    if (!isValid()) {
        QAccessible::State gone;
        gone.invalid = true;
        return gone;
    }
    QAccessible::State state = shownState(m_view->visualRect(index()));
    state.selectable = true;
    state.focused = m_view->currentIndex() == index() && m_view->hasFocus();
    state.selected = m_view->selectionModel() && m_view->selectionModel()->isSelected(index());
    return state;
}

QStringList ActionRowAccessible::actionNames() const
{
    // A card without buttons has nothing to press and offers focus alone.
    return childCount() > 0 ? QStringList{pressAction(), setFocusAction()} : QStringList{setFocusAction()};
}

void ActionRowAccessible::doAction(const QString &actionName)
{
    if (!isValid())
        return;
    if (actionName == setFocusAction()) {
        // The row becomes current first, so the list already points at this card when it receives
        // the focus.
        m_view->setCurrentIndex(index());
        m_view->setFocus(Qt::OtherFocusReason);
    } else if (actionName == pressAction()) {
        // Pressing the card as a whole stands for its first button.
        m_view->pressAction(index(), 0);
    }
}

} // namespace vantora
