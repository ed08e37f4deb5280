/*
 * Answers assistive technology for one painted button, which has no widget of its own to ask. Only
 * the card's persistent index and the button's number are kept; place, name and state are fetched
 * from the view and its delegate at each call. The queries and doAction() test isValid() first,
 * since a client may still hold the interface after the card has gone.
 */
#include "toolkit/card_button_accessible.h"

#include "toolkit/card_list_delegate.h"
#include "toolkit/card_list_view.h"

namespace vantora {

CardButtonAccessible::CardButtonAccessible(CardListView *view, const QModelIndex &card, int action)
    : CardPartAccessible(view, card), m_action(action)
{
}

bool CardButtonAccessible::isValid() const
{
    // index() is tested first because it is invalid once the view is destroyed, so m_view is not
    // used after that. With two buttons, actions 0 and 1 pass and 2 does not.
    return index().isValid() && m_action < m_view->actionCount();
}

QAccessibleInterface *CardButtonAccessible::parent() const
{
    // Going through the list with the card's present row still finds the right parent after rows
    // above it come or go.
    QAccessibleInterface *list = isValid() ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
    return list ? list->child(row()) : nullptr;
}

QString CardButtonAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    if (t == QAccessible::Name)
        return m_view->cardDelegate()->actionName(index(), m_action);
    // The whole card, for those who reach the button before hearing its card.
    if (t == QAccessible::Description)
        return parent()->text(QAccessible::Name);
    return {};
}

QRect CardButtonAccessible::rect() const
{
    return isValid() ? onScreen(m_view->actionRect(index(), m_action)) : QRect();
}

QAccessible::State CardButtonAccessible::state() const
{
    if (!isValid()) {
        QAccessible::State gone;
        gone.invalid = true;
        return gone;
    }
    QAccessible::State state = shownState(m_view->actionRect(index(), m_action));
    state.disabled = !m_view->isActionEnabled(index(), m_action);
    // Replaces the focusable flag that shownState() sets unconditionally: a disabled button is no
    // keyboard stop.
    state.focusable = !state.disabled;
    state.focused = m_view->hasFocus() && m_view->currentIndex() == index() && m_view->focusedAction() == m_action;
    return state;
}

QStringList CardButtonAccessible::actionNames() const
{
    // As with a disabled push button, one that cannot be pressed offers nothing.
    if (!isValid() || !m_view->isActionEnabled(index(), m_action))
        return {};
    return {pressAction(), setFocusAction()};
}

void CardButtonAccessible::doAction(const QString &actionName)
{
    if (!isValid())
        return;
    if (actionName == pressAction())
        m_view->pressAction(index(), m_action);
    else if (actionName == setFocusAction())
        m_view->focusAction(index(), m_action);
}

} // namespace vantora
