/*
 * Answers assistive technology for one card of a list view, reading the row's texts, place and
 * focus from the model and the view at each call. child() hands out the card's buttons through
 * m_buttons, and childAt() and focusChild() both go through it. Actions travel the other way:
 * doAction() passes them to the view, which does the pressing and focusing.
 */
#include "toolkit/card_accessible.h"

#include "toolkit/card_button_accessible.h"
#include "toolkit/card_list_delegate.h"
#include "toolkit/card_list_view.h"

namespace vantora {

bool CardAccessible::isValid() const
{
    return index().isValid();
}

QAccessibleInterface *CardAccessible::parent() const
{
    return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
}

int CardAccessible::childCount() const
{
    return isValid() ? m_view->actionCount() : 0;
}

QAccessibleInterface *CardAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // The parameter is the button's number and hides the method index(), hence this->index() for
    // the card's row.
    return m_buttons.get(index, [this, index] { return new CardButtonAccessible(m_view, this->index(), index); });
}

int CardAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *button = dynamic_cast<const CardButtonAccessible *>(child);
    // A button of another card has a number too, so isPartOf() must confirm the row before that
    // number is returned.
    return button && button->isValid() && button->isPartOf(index()) ? button->action() : -1;
}

QAccessibleInterface *CardAccessible::childAt(int x, int y) const
{
    for (int action = 0; action < childCount(); ++action) {
        QAccessibleInterface *button = child(action);
        if (button->rect().contains(x, y))
            return button;
    }
    return nullptr;
}

QAccessibleInterface *CardAccessible::focusChild() const
{
    // A focused card with a negative focusedAction() has no button to report. An invalid card is
    // never focused, so it stops here too.
    if (!state().focused || m_view->focusedAction() < 0)
        return nullptr;
    return child(m_view->focusedAction());
}

QString CardAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    if (t == QAccessible::Description)
        return index().data(Qt::AccessibleDescriptionRole).toString();
    if (t != QAccessible::Name)
        return {};
    // Rows without an accessible text are named by what they display.
    const QString accessible = index().data(Qt::AccessibleTextRole).toString();
    return accessible.isEmpty() ? index().data(Qt::DisplayRole).toString() : accessible;
}

QRect CardAccessible::rect() const
{
    return isValid() ? onScreen(m_view->visualRect(index())) : QRect();
}

QAccessible::State CardAccessible::state() const
{
    if (!isValid()) {
        QAccessible::State gone;
        gone.invalid = true;
        return gone;
    }
    QAccessible::State state = shownState(m_view->visualRect(index()));
    // The current row outlasts the list's loss of focus, so hasFocus() is needed as well.
    state.focused = m_view->currentIndex() == index() && m_view->hasFocus();
    return state;
}

QStringList CardAccessible::actionNames() const
{
    // Without a delegate there is no card action to ask for, and -1 goes to isActionEnabled()
    // instead.
    const int pressed = m_view && m_view->cardDelegate() ? m_view->cardDelegate()->cardAction() : -1;
    if (isValid() && m_view->isActionEnabled(index(), pressed))
        return {pressAction(), setFocusAction()};
    return {setFocusAction()};
}

void CardAccessible::doAction(const QString &actionName)
{
    if (!isValid())
        return;
    // Focus goes to the delegate's card action, the same one whose state decides whether
    // actionNames() offers a press.
    if (actionName == setFocusAction())
        m_view->focusAction(index(), m_view->cardDelegate() ? m_view->cardDelegate()->cardAction()
                                                            : CardListDelegate::NoAction);
    else if (actionName == pressAction())
        m_view->pressCard(index());
}

} // namespace vantora
