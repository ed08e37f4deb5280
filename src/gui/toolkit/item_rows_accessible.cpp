/*
 * Presents an item view to assistive technology as a list whose children are the model's rows
 * under the view's root. What a press does, which row is chosen and, if given, where the list
 * hangs are left to the owner's callbacks. Lookups by screen position and by focus first find a
 * model index and then go through child(), so they share its range check and its store of row
 * objects.
 */
#include "toolkit/item_rows_accessible.h"

#include "toolkit/item_row_accessible.h"

#include <QAbstractItemView>
#include <QListView>

namespace vantora {

ItemRowsAccessible::ItemRowsAccessible(QAbstractItemView *view, Behaviour behaviour)
    : QAccessibleWidget(view, QAccessible::List), m_behaviour(std::move(behaviour))
{
}

QAbstractItemView *ItemRowsAccessible::view() const
{
    // The cast holds because the constructor takes only a QAbstractItemView. The result is null
    // once the view is destroyed.
    return static_cast<QAbstractItemView *>(object());
}

QModelIndex ItemRowsAccessible::rowIndex(int row) const
{
    const QAbstractItemView *rows = view();
    if (!rows || !rows->model())
        return {};
    const auto *list = qobject_cast<const QListView *>(rows);
    // A QListView may show a model column other than 0; for other views column 0 stands for the
    // row.
    return rows->model()->index(row, list ? list->modelColumn() : 0, rows->rootIndex());
}

void ItemRowsAccessible::press(const QModelIndex &index) const
{
    if (index.isValid() && m_behaviour.press)
        m_behaviour.press(index);
}

bool ItemRowsAccessible::isChosen(const QModelIndex &index) const
{
    return index.isValid() && m_behaviour.isChosen && m_behaviour.isChosen(index);
}

QAccessibleInterface *ItemRowsAccessible::parent() const
{
    if (m_behaviour.parent)
        return m_behaviour.parent();
    return QAccessibleWidget::parent();
}

int ItemRowsAccessible::childCount() const
{
    const QAbstractItemView *rows = view();
    return rows && rows->model() ? rows->model()->rowCount(rows->rootIndex()) : 0;
}

QAccessibleInterface *ItemRowsAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    const QModelIndex row = rowIndex(index);
    return m_rows.get(row, [this, row] { return new ItemRowAccessible(view(), row); });
}

// Gives -1 for an interface of another type, a row of another view, or a row that has since gone.
int ItemRowsAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *row = dynamic_cast<const ItemRowAccessible *>(child);
    return row && row->view() == view() && row->isValid() ? row->row() : -1;
}

QAccessibleInterface *ItemRowsAccessible::childAt(int x, int y) const
{
    // Accessibility passes screen coordinates, while indexAt() expects viewport ones.
    const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    // Only the row number is passed on, so in a table each cell leads to its row's item. A point
    // outside the rows gives nullptr.
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface *ItemRowsAccessible::focusChild() const
{
    if (!view()->hasFocus() || !view()->currentIndex().isValid())
        return nullptr;
    return child(view()->currentIndex().row());
}

} // namespace vantora
