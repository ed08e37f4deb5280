#pragma once

#include <QStyledItemDelegate>

namespace vantora {

// The painter of a list whose rows are cards with buttons drawn on them (pencil,
// "Delete"...). A subclass says where each button lies and what it is called, and
// paints; the ActionListView it serves presses the buttons on click, from the keyboard
// and through assistive technology, and tells the painter which one is hovered, held
// down or focused:
//   class TeacherCardDelegate : public ActionCardDelegate {
//       int actionCount() const override { return 2; }
//       QRect actionRect(const QRect &card, int action) const override { ... }
//       QString actionName(const QModelIndex &index, int action) const override { ... }
//       void paint(...) const override { ... actionState(option, index, 1).hovered ... }
//   };
class ActionCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    struct ActionState
    {
        bool hovered = false;
        bool down = false;
        // The keyboard's choice on the current row while the list has the focus.
        bool focused = false;
    };

    using QStyledItemDelegate::QStyledItemDelegate;

    // The buttons every card carries, in the order the keyboard visits them; the first
    // is the one a row's own press stands for.
    virtual int actionCount() const = 0;
    // Where button `action` lies on a card drawn in `card`.
    virtual QRect actionRect(const QRect &card, int action) const = 0;
    // What the button does for this row, as assistive technology says it.
    virtual QString actionName(const QModelIndex &index, int action) const = 0;
    // The card inside a row's rectangle; the whole row unless the rows carry gaps.
    virtual QRect cardRect(const QRect &row, const QModelIndex &index) const;

    // The button under `position` in a row drawn in `row`, or -1.
    int actionAt(const QRect &row, const QModelIndex &index, const QPoint &position) const;

protected:
    static ActionState actionState(const QStyleOptionViewItem &option, const QModelIndex &index, int action);
};

} // namespace vantora
