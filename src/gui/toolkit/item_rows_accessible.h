#pragma once

#include "toolkit/accessible_rows.h"

#include <QAccessibleWidget>
#include <QModelIndex>

#include <functional>

class QAbstractItemView;

namespace vantora {

// What assistive technology sees of a list of plain rows that are pressed rather than
// selected (a picker's rows, a drop-down's entries): a list whose items are the rows,
// named by the model's accessible text (or display text), each with a "Press" that does
// what the owner of the list says. Rows are made when first asked for, and each stays
// with its row (AccessibleRows). An owner installs a factory that answers with it for
// its views.
class ItemRowsAccessible : public QAccessibleWidget
{
public:
    struct Behaviour
    {
        // What a row's "Press" does.
        std::function<void(const QModelIndex &index)> press;
        // Whether the row is the one chosen; none is unless told.
        std::function<bool(const QModelIndex &index)> isChosen = {};
        // Where the list hangs for assistive technology (a drop-down for its popup
        // list); the view's parent widget unless told.
        std::function<QAccessibleInterface *()> parent = {};
    };

    ItemRowsAccessible(QAbstractItemView *view, Behaviour behaviour);

    QAbstractItemView *view() const;
    // The model index of `row`, in the column and under the root the view shows.
    QModelIndex rowIndex(int row) const;
    void press(const QModelIndex &index) const;
    bool isChosen(const QModelIndex &index) const;

    QAccessibleInterface *parent() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    Behaviour m_behaviour;
    mutable AccessibleRows m_rows;
};

} // namespace vantora
