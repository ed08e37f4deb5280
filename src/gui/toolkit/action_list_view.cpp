/*
 * Turns mouse and keyboard input on painted cards into one signal, actionPressed(). The mouse
 * handlers track a hovered and a held spot, each a row paired with a button number, while the
 * keyboard moves a single focused number that applies to whichever card is current. A change to
 * any of these repaints the rows concerned, and the delegate can read the new state back while
 * painting. Without a card delegate there are no buttons and nothing is pressed.
 */
#include "toolkit/action_list_view.h"

#include "toolkit/action_card_delegate.h"
#include "toolkit/action_list_accessible.h"
#include "toolkit/enter_key.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vantora {

namespace {
// Stands for "no button". The row is a persistent index, so a stored spot follows its card when
// rows are inserted above it.
const ActionListView::ActionSpot kNowhere{QPersistentModelIndex(), -1};
} // namespace

ActionListView::ActionListView(QWidget *parent) : QListView(parent)
{
    ActionListAccessible::install();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without tracking, move events arrive only while a mouse button is down, and hovering would
    // go unnoticed.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void ActionListView::setCardDelegate(ActionCardDelegate *delegate)
{
    // Both pointers are set together so that painting and hit testing use the same delegate. The
    // view does not take ownership of it.
    m_delegate = delegate;
    setItemDelegate(delegate);
}

int ActionListView::actionCount() const
{
    return m_delegate ? m_delegate->actionCount() : 0;
}

QRect ActionListView::actionRect(const QModelIndex &index, int action) const
{
    if (!m_delegate || !index.isValid() || action < 0 || action >= actionCount())
        return {};
    return m_delegate->actionRect(m_delegate->cardRect(visualRect(index), index), action);
}

void ActionListView::pressAction(const QModelIndex &index, int action)
{
    // Ignores an index from another model, such as one kept from before the model was replaced,
    // and a number out of range: with two actions, 2 does nothing.
    if (!index.isValid() || index.model() != model() || action < 0 || action >= actionCount())
        return;
    Q_EMIT actionPressed(index, action);
}

ActionListView::ActionSpot ActionListView::spotAt(const QPoint &position) const
{
    const QModelIndex index = indexAt(position);
    if (!m_delegate || !index.isValid())
        return kNowhere;
    const int action = m_delegate->actionAt(visualRect(index), index, position);
    // A point on a card but between its buttons counts as nowhere, so the row is dropped too.
    return action < 0 ? kNowhere : ActionSpot(QPersistentModelIndex(index), action);
}

void ActionListView::repaintRow(const QModelIndex &index)
{
    if (index.isValid())
        viewport()->update(visualRect(index));
}

void ActionListView::setHovered(const ActionSpot &spot)
{
    if (spot == m_hovered)
        return;
    // The old row loses its highlight and the new one gains it. update() only schedules painting,
    // so both are drawn after m_hovered has changed.
    repaintRow(m_hovered.first);
    m_hovered = spot;
    repaintRow(m_hovered.first);
    viewport()->setCursor(spot.second < 0 ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void ActionListView::announceFocusedAction()
{
    // Spares the creation of accessible objects when no assistive technology is listening.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(this);
    QAccessibleInterface *card = list ? list->child(currentIndex().row()) : nullptr;
    if (QAccessibleInterface *button = card ? card->child(m_focusedAction) : nullptr) {
        QAccessibleEvent focus(button, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void ActionListView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    // Keys on the number pad carry KeypadModifier and still count as plain; combinations with Ctrl
    // or Shift go to QListView.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (current.isValid() && plain && actionCount() > 0) {
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
            const int step = event->key() == Qt::Key_Right ? 1 : -1;
            // Stops at the ends instead of wrapping: with three buttons, Right on 2 stays at 2 and
            // Left on 0 stays at 0.
            m_focusedAction = qBound(0, m_focusedAction + step, actionCount() - 1);
            repaintRow(current);
            announceFocusedAction();
            event->accept();
            return;
        }
        if (isEnterKey(event) || event->key() == Qt::Key_Space) {
            pressAction(current, m_focusedAction);
            event->accept();
            return;
        }
    }
    QListView::keyPressEvent(event);
}

void ActionListView::mousePressEvent(QMouseEvent *event)
{
    QListView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_held = spotAt(event->position().toPoint());
    // A click also moves the keyboard's choice, so the arrow keys go on from the clicked button. A
    // click beside the buttons leaves it as it was.
    if (m_held.second >= 0)
        m_focusedAction = m_held.second;
    repaintRow(m_held.first);
}

void ActionListView::mouseMoveEvent(QMouseEvent *event)
{
    QListView::mouseMoveEvent(event);
    setHovered(spotAt(event->position().toPoint()));
}

void ActionListView::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const ActionSpot held = m_held;
    // Cleared before the signal goes out, so that a slot which opens a dialog does not leave the
    // button drawn as held.
    m_held = kNowhere;
    repaintRow(held.first);
    // As with a button, the press counts only when released over what was held.
    if (held.second >= 0 && spotAt(event->position().toPoint()) == held)
        pressAction(held.first, held.second);
}

void ActionListView::leaveEvent(QEvent *event)
{
    // No move event follows once the pointer is outside, so the highlight has to be removed here.
    setHovered(kNowhere);
    QListView::leaveEvent(event);
}

void ActionListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    // m_focusedAction is kept when the card changes: from button 1 of one card, Down leads to
    // button 1 of the next. Both rows are redrawn to move the focus mark.
    repaintRow(previous);
    repaintRow(current);
}

} // namespace vantora
