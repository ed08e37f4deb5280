/*
 * Works out which painted button lies under a point and which one is hovered, held or focused.
 * Positions come from the subclass, states from the ActionListView being painted.
 */
#include "toolkit/action_card_delegate.h"

#include "toolkit/action_list_view.h"

namespace vantora {

QRect ActionCardDelegate::cardRect(const QRect &row, const QModelIndex &) const
{
    return row;
}

int ActionCardDelegate::actionAt(const QRect &row, const QModelIndex &index, const QPoint &position) const
{
    const QRect card = cardRect(row, index);
    // Where buttons overlap, the lowest number wins; a point between them gives -1.
    for (int action = 0; action < actionCount(); ++action) {
        if (actionRect(card, action).contains(position))
            return action;
    }
    return -1;
}

ActionCardDelegate::ActionState ActionCardDelegate::actionState(const QStyleOptionViewItem &option,
                                                                const QModelIndex &index, int action)
{
    const auto *view = qobject_cast<const ActionListView *>(option.widget);
    // On any other widget all three flags stay false.
    if (!view)
        return {};
    ActionState state;
    // Row and action must both match, or the same button would light up on every card.
    state.hovered = view->hoveredAction() == qMakePair(QPersistentModelIndex(index), action);
    state.down = view->heldAction() == qMakePair(QPersistentModelIndex(index), action);
    state.focused = view->hasFocus() && view->currentIndex() == index && view->focusedAction() == action;
    return state;
}

} // namespace vantora
