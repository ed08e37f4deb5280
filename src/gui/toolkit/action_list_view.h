#pragma once

#include <QListView>
#include <QPair>
#include <QPersistentModelIndex>

namespace vantora {

class ActionCardDelegate;

// A list of painted cards, each carrying the same buttons (see ActionCardDelegate).
// Every button is pressed alike by a click, by the keyboard (Up and Down choose the
// card, Left and Right the button on it, Enter or Space press it) and by assistive
// technology, which sees each card as a list item holding its buttons; all three end
// in actionPressed(). Rows are widgets of no kind: a list of thousands costs what the
// visible cards cost.
//   auto *list = new ActionListView(this);
//   list->setModel(model);
//   list->setCardDelegate(new TeacherCardDelegate(list));
//   connect(list, &ActionListView::actionPressed, this, [this](const QModelIndex &index, int action) { ... });
class ActionListView : public QListView
{
    Q_OBJECT

public:
    using ActionSpot = QPair<QPersistentModelIndex, int>;

    explicit ActionListView(QWidget *parent = nullptr);

    void setCardDelegate(ActionCardDelegate *delegate);
    ActionCardDelegate *cardDelegate() const { return m_delegate; }

    // Button `action` of the card at `index`, in the viewport's coordinates.
    QRect actionRect(const QModelIndex &index, int action) const;
    // Presses button `action` of the card at `index`, as a click on it does.
    void pressAction(const QModelIndex &index, int action);

    int focusedAction() const { return m_focusedAction; }
    ActionSpot hoveredAction() const { return m_hovered; }
    ActionSpot heldAction() const { return m_held; }

Q_SIGNALS:
    void actionPressed(const QModelIndex &index, int action);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    ActionSpot spotAt(const QPoint &position) const;
    void setHovered(const ActionSpot &spot);
    void repaintRow(const QModelIndex &index);
    // Tells assistive technology which button the keyboard is on.
    void announceFocusedAction();
    int actionCount() const;

    ActionCardDelegate *m_delegate = nullptr;
    int m_focusedAction = 0;
    ActionSpot m_hovered{QPersistentModelIndex(), -1};
    ActionSpot m_held{QPersistentModelIndex(), -1};
};

} // namespace vantora
