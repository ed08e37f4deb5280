#pragma once

#include <QListView>
#include <QPair>
#include <QPersistentModelIndex>

namespace vantora {

class CardListDelegate;

// The program's list of painted cards: the model's rows, painted by a CardListDelegate,
// scrolled by the pixel. Buttons the delegate paints on the cards are pressed alike by
// a click, by the keyboard and by assistive technology, all ending in actionPressed():
// - Up and Down choose the card; Tab and Shift+Tab visit the buttons of that card in
//   their order on it and then leave the list; Left and Right move between them too;
//   Enter or Space press the one the keyboard is on.
// - Assistive technology sees a list of cards named by the model's accessible text
//   (or display text), each holding its buttons as named buttons with a "Press" action;
//   a card's own "Press" does what Enter on it does.
// Rows are widgets of no kind: a list of thousands costs what the visible cards cost.
//   auto *list = new CardListView(this);
//   list->setAccessibleName(tr("Teachers"));
//   list->setModel(model);
//   list->setCardDelegate(new TeacherCards(list));
//   connect(list, &CardListView::actionPressed, this, [this](const QModelIndex &index, int action) { ... });
class CardListView : public QListView
{
    Q_OBJECT

public:
    using ActionSpot = QPair<QPersistentModelIndex, int>;

    explicit CardListView(QWidget *parent = nullptr);

    void setCardDelegate(CardListDelegate *delegate);
    CardListDelegate *cardDelegate() const { return m_delegate; }
    int actionCount() const;

    // Button `action` of the card at `index`, in the viewport's coordinates.
    QRect actionRect(const QModelIndex &index, int action) const;
    bool isActionEnabled(const QModelIndex &index, int action) const;
    // Presses button `action` of the card at `index`, as a click on it does; nothing
    // when that button cannot be pressed now.
    void pressAction(const QModelIndex &index, int action);
    // What Enter on the card does when the keyboard is on the card itself.
    void pressCard(const QModelIndex &index);

    // The button the keyboard is on, or CardListDelegate::NoAction for the card itself.
    int focusedAction() const { return m_focusedAction; }
    // Makes the card current, gives the list the focus and puts the keyboard on its
    // button `action` (NoAction: on the card).
    void focusAction(const QModelIndex &index, int action);

    ActionSpot hoveredAction() const { return m_hovered; }
    ActionSpot heldAction() const { return m_held; }

Q_SIGNALS:
    void actionPressed(const QModelIndex &index, int action);

protected:
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    // The keyboard's stops on the card at `index` in Tab order: the card itself when it
    // is no button, then the buttons that can be pressed.
    QList<int> stops(const QModelIndex &index) const;
    // The stop `steps` away from the one the keyboard is on, or the same at either end.
    int stopAfter(const QModelIndex &index, int from, int step) const;
    void setFocusedAction(int action);
    ActionSpot spotAt(const QPoint &position) const;
    void setHovered(const ActionSpot &spot);
    void repaintRow(const QModelIndex &index);
    // Tells assistive technology which card, or which button on it, the keyboard is on.
    void announceFocus();

    CardListDelegate *m_delegate = nullptr;
    int m_focusedAction = -1;
    ActionSpot m_hovered{QPersistentModelIndex(), -1};
    ActionSpot m_held{QPersistentModelIndex(), -1};
};

} // namespace vantora
