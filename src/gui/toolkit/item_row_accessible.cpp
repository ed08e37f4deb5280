/*
 * Presents one row of an item view to assistive technology, with no widget behind it. It keeps a
 * guarded pointer to the view and a persistent index of the row, and its methods go through
 * index() to learn whether the row still exists. Names come from the model's roles, geometry and
 * focus from the view. Presses and the chosen state are passed on to the view's
 * ItemRowsAccessible.
 */
#include "toolkit/item_row_accessible.h"

#include "toolkit/item_rows_accessible.h"
#include "toolkit/row_name_role.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>
#include <QWindow>

namespace vantora {

ItemRowAccessible::ItemRowAccessible(QAbstractItemView *view, const QModelIndex &row) : m_view(view), m_row(row) {}

// Looked up through Qt at each call rather than stored. The result is null when the view is gone
// or its accessible interface is of another type.
ItemRowsAccessible *ItemRowAccessible::list() const
{
    return m_view ? dynamic_cast<ItemRowsAccessible *>(QAccessible::queryAccessibleInterface(m_view.data()))
                  : nullptr;
}

// A persistent index stays valid as long as its own model keeps the row, even after the view has
// been given another model or root. Comparing both with the view's current ones makes such a row
// count as gone.
QModelIndex ItemRowAccessible::index() const
{
    return m_view && m_row.isValid() && m_row.model() == m_view->model() && m_row.parent() == m_view->rootIndex()
               ? QModelIndex(m_row)
               : QModelIndex();
}

bool ItemRowAccessible::isValid() const
{
    return index().isValid();
}

QWindow *ItemRowAccessible::window() const
{
    return m_view ? m_view->window()->windowHandle() : nullptr;
}

QAccessibleInterface *ItemRowAccessible::parent() const
{
    return list();
}

QString ItemRowAccessible::text(QAccessible::Text t) const
{
    const QModelIndex row = index();
    if (!row.isValid())
        return {};
    if (t == QAccessible::Description)
        return row.data(Qt::AccessibleDescriptionRole).toString();
    if (t != QAccessible::Name)
        return {};
    // A name the model gives for the whole row replaces the one assembled below, columns included.
    if (const QString whole = row.data(RowNameRole).toString(); !whole.isEmpty())
        return whole;
    QString name = shownText(row);
    // A table's row tells its other columns too, each after its header ("Owed: 500.00 DZD"):
    // its cells are no items of their own.
    const auto *table = qobject_cast<const QTableView *>(m_view.data());
    if (!table)
        return name;
    const QHeaderView *header = table->horizontalHeader();
    // Goes by visual position, so columns the user has moved are read in the order shown. The
    // row's own column already opens the name and is skipped, as are hidden columns and empty
    // cells. A row "Lesson 3" with 500.00 under "Owed" and "Paid" under an untitled header becomes
    // "Lesson 3, Owed: 500.00, Paid".
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (column == row.column() || table->isColumnHidden(column))
            continue;
        const QString cell = shownText(row.siblingAtColumn(column));
        if (cell.isEmpty())
            continue;
        const QString title = row.model()->headerData(column, Qt::Horizontal).toString();
        name += QStringLiteral(", ") + (title.isEmpty() ? cell : title + QStringLiteral(": ") + cell);
    }
    return name;
}

QString ItemRowAccessible::shownText(const QModelIndex &cell)
{
    const QString accessible = cell.data(Qt::AccessibleTextRole).toString();
    return accessible.isEmpty() ? cell.data(Qt::DisplayRole).toString() : accessible;
}

QRect ItemRowAccessible::rect() const
{
    const QModelIndex row = index();
    if (!row.isValid())
        return {};
    const QRect area = m_view->visualRect(row);
    // visualRect() is in viewport coordinates, so the viewport does the mapping; mapping from the
    // view would be off by its frame and headers.
    return {m_view->viewport()->mapToGlobal(area.topLeft()), area.size()};
}

QAccessible::State ItemRowAccessible::state() const
{
    QAccessible::State state;
    const QModelIndex row = index();
    // An invalid index can mean that the view itself is gone, so return before anything below uses
    // m_view.
    if (!row.isValid()) {
        state.invalid = true;
        return state;
    }
    state.focusable = true;
    state.selectable = true;
    state.focused = m_view->hasFocus() && m_view->currentIndex() == row;
    state.selected = list()->isChosen(row);
    state.invisible = !m_view->isVisible();
    // A row that is partly scrolled out still intersects the viewport and counts as on screen.
    state.offscreen = state.invisible || !m_view->viewport()->rect().intersects(m_view->visualRect(row));
    state.disabled = !(row.flags() & Qt::ItemIsEnabled);
    return state;
}

void *ItemRowAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The action interface is a second base class with its own address inside the object, so the
    // cast has to be made before the pointer becomes void*.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}

QStringList ItemRowAccessible::actionNames() const
{
    if (!isValid() || state().disabled)
        return {};
    return {pressAction(), setFocusAction()};
}

void ItemRowAccessible::doAction(const QString &actionName)
{
    // Checked again here because a client may act on action names it fetched before the row was
    // disabled or removed.
    if (!isValid() || state().disabled)
        return;
    if (actionName == pressAction()) {
        list()->press(index());
    } else if (actionName == setFocusAction()) {
        // Made current before the focus moves, so the view receives the focus with this row
        // already current.
        m_view->setCurrentIndex(index());
        m_view->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace vantora
