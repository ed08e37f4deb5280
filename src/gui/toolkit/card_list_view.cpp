/*
 * Turns mouse, keyboard and accessibility input on painted cards into the one signal
 * actionPressed(). The mouse handlers resolve a position with spotAt() to a card and an enabled
 * button, while keys move m_focusedAction along the stops() of the current card. Both end in
 * pressAction(), which checks the button again before it emits. m_focusedAction is kept for the
 * list and not per card, so currentChanged() has to adjust it when another card becomes current.
 */
#include "toolkit/card_list_view.h"

#include "toolkit/card_list_accessible.h"
#include "toolkit/card_list_delegate.h"
#include "toolkit/enter_key.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vantora {

namespace {
const CardListView::ActionSpot kNowhere{QPersistentModelIndex(), CardListDelegate::NoAction};
} // namespace

CardListView::CardListView(QWidget *parent) : QListView(parent)
{
    CardListAccessible::install();
    setFrameShape(QFrame::NoFrame);
    // Cards are pressed through their buttons, not chosen or edited.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without tracking, move events come only while a mouse button is down and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void CardListView::setCardDelegate(CardListDelegate *delegate)
{
    // Qt does not take ownership of an item delegate, and this is a plain pointer too: the
    // delegate has to live as long as the list uses it.
    m_delegate = delegate;
    setItemDelegate(delegate);
    m_focusedAction = delegate ? delegate->cardAction() : CardListDelegate::NoAction;
}

int CardListView::actionCount() const
{
    return m_delegate ? m_delegate->actionCount() : 0;
}

QRect CardListView::actionRect(const QModelIndex &index, int action) const
{
    if (!m_delegate || !index.isValid() || action < 0 || action >= actionCount())
        return {};
    return m_delegate->actionRect(m_delegate->cardRect(visualRect(index), index), action);
}

bool CardListView::isActionEnabled(const QModelIndex &index, int action) const
{
    return m_delegate && index.isValid() && action >= 0 && action < actionCount()
           && m_delegate->isActionEnabled(index, action);
}

void CardListView::pressAction(const QModelIndex &index, int action)
{
    // An index of another model could carry a valid row and press the wrong card.
    // isActionEnabled() turns away invalid indexes, numbers out of range and disabled buttons.
    if (index.model() != model() || !isActionEnabled(index, action))
        return;
    Q_EMIT actionPressed(index, action);
}

void CardListView::pressCard(const QModelIndex &index)
{
    if (m_delegate)
        pressAction(index, m_delegate->cardAction());
}

void CardListView::focusAction(const QModelIndex &index, int action)
{
    if (!index.isValid() || index.model() != model())
        return;
    // The card and the focus come first, because currentChanged() and focusInEvent() can both
    // alter m_focusedAction; the requested button is set last so that it stays. An action that is
    // no stop on this card leaves the keyboard where those two put it.
    setCurrentIndex(index);
    setFocus(Qt::OtherFocusReason);
    if (stops(index).contains(action))
        setFocusedAction(action);
}

QList<int> CardListView::stops(const QModelIndex &index) const
{
    QList<int> found;
    if (!m_delegate || !index.isValid())
        return found;
    if (m_delegate->cardAction() == CardListDelegate::NoAction)
        found.append(CardListDelegate::NoAction);
    for (int action = 0; action < actionCount(); ++action) {
        if (m_delegate->isActionEnabled(index, action))
            found.append(action);
    }
    return found;
}

int CardListView::stopAfter(const QModelIndex &index, int from, int step) const
{
    // Stops are in ascending order, the card itself (NoAction) first.
    const QList<int> all = stops(index);
    // Only the sign of `step` counts, and `from` need not be a stop itself. With stops -1, 0 and
    // 2, going from 0 gives 2 forwards and -1 backwards; forwards from 2 finds nothing and gives 2
    // again.
    if (step > 0) {
        for (const int stop : all)
            if (stop > from)
                return stop;
    } else {
        for (auto it = all.crbegin(); it != all.crend(); ++it)
            if (*it < from)
                return *it;
    }
    return from;
}

void CardListView::setFocusedAction(int action)
{
    if (action == m_focusedAction)
        return;
    m_focusedAction = action;
    repaintRow(currentIndex());
    announceFocus();
}

bool CardListView::focusNextPrevChild(bool next)
{
    const QModelIndex current = currentIndex();
    if (hasFocus() && current.isValid()) {
        const int stop = stopAfter(current, m_focusedAction, next ? 1 : -1);
        // An unchanged stop means the end of the card is reached, and QListView then moves the
        // focus out of the list.
        if (stop != m_focusedAction) {
            setFocusedAction(stop);
            return true;
        }
    }
    return QListView::focusNextPrevChild(next);
}

void CardListView::focusInEvent(QFocusEvent *event)
{
    // The base class goes first because it can make a card current when none was, and the stops
    // below are those of the current card.
    QListView::focusInEvent(event);
    // Reached by Tab, the list starts at the card's first stop; by Shift+Tab, at its last.
    const QList<int> all = stops(currentIndex());
    if (all.isEmpty())
        return;
    // Assigned directly, since setFocusedAction() would announce the focus a second time. Other
    // reasons, such as a click, keep the button the keyboard was on.
    if (event->reason() == Qt::TabFocusReason)
        m_focusedAction = all.first();
    else if (event->reason() == Qt::BacktabFocusReason)
        m_focusedAction = all.last();
    announceFocus();
}

void CardListView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    // Enter on the number pad arrives with the keypad modifier and has to count as a plain key.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (current.isValid() && plain && actionCount() > 0) {
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
            // At either end the stop stays the same, yet the key is still consumed and does not
            // reach QListView.
            setFocusedAction(stopAfter(current, m_focusedAction, event->key() == Qt::Key_Right ? 1 : -1));
            event->accept();
            return;
        }
        if ((isEnterKey(event) || event->key() == Qt::Key_Space) && m_focusedAction != CardListDelegate::NoAction) {
            pressAction(current, m_focusedAction);
            event->accept();
            return;
        }
    }
    QListView::keyPressEvent(event);
}

CardListView::ActionSpot CardListView::spotAt(const QPoint &position) const
{
    const QModelIndex index = indexAt(position);
    if (!m_delegate || !index.isValid())
        return kNowhere;
    const int action = m_delegate->actionAt(visualRect(index), index, position);
    // A disabled button counts as nowhere, so it gets no hover, no hand cursor and no press. A
    // place on the card beside its buttons gives NoAction, which is rejected as out of range.
    return isActionEnabled(index, action) ? ActionSpot(QPersistentModelIndex(index), action) : kNowhere;
}

void CardListView::repaintRow(const QModelIndex &index)
{
    if (index.isValid())
        viewport()->update(visualRect(index));
}

void CardListView::setHovered(const ActionSpot &spot)
{
    if (spot == m_hovered)
        return;
    // The old row has to be repainted before m_hovered is overwritten, or its button would keep
    // looking hovered.
    repaintRow(m_hovered.first);
    m_hovered = spot;
    repaintRow(m_hovered.first);
    viewport()->setCursor(spot.second < 0 ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void CardListView::announceFocus()
{
    const QModelIndex current = currentIndex();
    // Ends early when no assistive technology is listening, which spares making interfaces for
    // cards.
    if (!QAccessible::isActive() || !hasFocus() || !current.isValid())
        return;
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(this);
    QAccessibleInterface *card = list ? list->child(current.row()) : nullptr;
    // A card's children are addressed by action number. On NoAction, or when there is no such
    // child, the card itself is announced.
    QAccessibleInterface *button = card && m_focusedAction >= 0 ? card->child(m_focusedAction) : nullptr;
    if (QAccessibleInterface *focused = button ? button : card) {
        QAccessibleEvent focus(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void CardListView::mousePressEvent(QMouseEvent *event)
{
    // The base class may change the current card and so run currentChanged(), which could replace
    // a button set before it.
    QListView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_held = spotAt(event->position().toPoint());
    if (m_held.second >= 0)
        m_focusedAction = m_held.second;
    repaintRow(m_held.first);
}

void CardListView::mouseMoveEvent(QMouseEvent *event)
{
    QListView::mouseMoveEvent(event);
    setHovered(spotAt(event->position().toPoint()));
}

void CardListView::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Cleared before the press is sent, so the button no longer shows as held whatever a slot of
    // actionPressed() does. If the held row was removed meanwhile, its persistent index is invalid
    // and matches no spot with a button.
    const ActionSpot held = m_held;
    m_held = kNowhere;
    repaintRow(held.first);
    // As with a button, the press counts only when released over what was held.
    if (held.second >= 0 && spotAt(event->position().toPoint()) == held)
        pressAction(held.first, held.second);
}

void CardListView::leaveEvent(QEvent *event)
{
    // No move event follows once the pointer is outside, so the hover has to be ended here.
    setHovered(kNowhere);
    QListView::leaveEvent(event);
}

// Moving between cards keeps the same button where it can be pressed. From button 1 to a card with
// stops 0 and 2 the keyboard lands on 0; with no stops at all it lands on NoAction.
void CardListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // QListView would announce the card even while the keyboard is on one of its
    // buttons: the announcement is made here instead.
    QAbstractItemView::currentChanged(current, previous);
    // A button that cannot be pressed on the new card is no stop there.
    if (m_focusedAction >= 0 && current.isValid() && !stops(current).contains(m_focusedAction))
        m_focusedAction = stops(current).value(0, CardListDelegate::NoAction);
    repaintRow(previous);
    repaintRow(current);
    announceFocus();
}

} // namespace vantora
