/*
 * Presents an ActionListView as an accessible list with one child per model row. A factory
 * registered with Qt creates this object for a view, and the rows are created on demand. Lookups
 * by point and by focus both end in child(), so a given row number keeps one interface.
 */
#include "toolkit/action_list_accessible.h"

#include "toolkit/action_list_view.h"
#include "toolkit/action_row_accessible.h"

namespace vantora {

namespace {
QAccessibleInterface *actionListAccessible(const QString &className, QObject *object)
{
    // The static_cast below relies on this name check; returning nullptr leaves other objects to
    // other factories.
    if (className != QLatin1String("vantora::ActionListView") || !object)
        return nullptr;
    return new ActionListAccessible(static_cast<ActionListView *>(object));
}
} // namespace

ActionListAccessible::ActionListAccessible(ActionListView *view) : QAccessibleWidget(view, QAccessible::List) {}

void ActionListAccessible::install()
{
    // The initialiser of a static runs once, so further views do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(actionListAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

ActionListView *ActionListAccessible::view() const
{
    return static_cast<ActionListView *>(object());
}

int ActionListAccessible::childCount() const
{
    return view()->model() ? view()->model()->rowCount() : 0;
}

QAccessibleInterface *ActionListAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    return m_rows.get(index, [this, index] { return new ActionRowAccessible(view(), index); });
}

int ActionListAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *row = dynamic_cast<const ActionRowAccessible *>(child);
    // A row of another list, or one whose model row is gone, gives -1.
    return row && row->parent() == this && row->isValid() ? row->row() : -1;
}

QAccessibleInterface *ActionListAccessible::childAt(int x, int y) const
{
    // The point arrives in screen coordinates, while indexAt() expects those of the viewport.
    const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface *ActionListAccessible::focusChild() const
{
    if (!view()->hasFocus() || !view()->currentIndex().isValid())
        return nullptr;
    return child(view()->currentIndex().row());
}

} // namespace vantora
