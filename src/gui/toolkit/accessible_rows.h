#pragma once

#include <QAccessible>
#include <QHash>
#include <QPersistentModelIndex>

#include <functional>

namespace vantora {

// The interfaces of a model's rows that are no objects of their own (a list's painted
// cards, a picker's rows): made when first asked for and registered with QAccessible.
// Each stays with its row while rows are inserted, removed or moved around it, so that
// one a screen reader holds never answers for, or acts on, another row; once its row
// is gone it is invalid, and it is deleted with the next ones made, or with its owner.
class AccessibleRows
{
public:
    AccessibleRows() = default;
    AccessibleRows(const AccessibleRows &) = delete;
    AccessibleRows &operator=(const AccessibleRows &) = delete;
    ~AccessibleRows();

    // The interface of the row at `index`; `make` makes it when there is none yet.
    QAccessibleInterface *get(const QModelIndex &index, const std::function<QAccessibleInterface *()> &make);

private:
    // Deletes the interfaces whose rows are gone.
    void sweep();

    QHash<QPersistentModelIndex, QAccessible::Id> m_ids;
    qsizetype m_sweepAt = 64;
};

} // namespace vantora
