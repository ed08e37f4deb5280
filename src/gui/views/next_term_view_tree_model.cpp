/*
 * Maps a two-level list onto Qt's item model, leaving the content to the virtual methods of a
 * subclass. An index carries its level in the internal id: index() writes it, and parent(),
 * rowCount() and data() decode it. No rows are stored, so refresh() must follow a change of the
 * plan.
 */
#include "views/next_term_view_tree_model.h"

namespace vantora {

namespace {
// A group row's internal id; a student row's is its group's row plus one.
constexpr quintptr kGroupRow = 0;
} // namespace

// Only the address is kept, so the plan must outlive the model.
NextTermViewTreeModel::NextTermViewTreeModel(const NextTermPlan &plan, QObject *parent)
    : QAbstractItemModel(parent), m_plan(&plan)
{
}

// A reset invalidates earlier indexes, so a selection has to be looked up again with find().
void NextTermViewTreeModel::refresh()
{
    beginResetModel();
    endResetModel();
}

// A student listed twice is found at the first place.
QModelIndex NextTermViewTreeModel::find(Kind kind, const QString &id) const
{
    for (int group = 0; group < groupCount(); ++group) {
        if (kind == Kind::Group && groupId(group) == id)
            return index(group, 0);
        if (kind != Kind::Student)
            continue;
        for (int student = 0; student < studentCount(group); ++student) {
            if (studentId(group, student) == id)
                return index(student, 0, index(group, 0));
        }
    }
    return {};
}

QModelIndex NextTermViewTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row < groupCount() ? createIndex(row, 0, kGroupRow) : QModelIndex();
    if (parent.internalId() != kGroupRow || row >= studentCount(parent.row()))
        return {};
    // The third student of the second group has row 2 and internal id 2. The plus one keeps the
    // first group's students apart from kGroupRow.
    return createIndex(row, 0, quintptr(parent.row()) + 1);
}

QModelIndex NextTermViewTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == kGroupRow)
        return {};
    return createIndex(int(child.internalId() - 1), 0, kGroupRow);
}

int NextTermViewTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return groupCount();
    // Students have no children, which ends the tree at two levels.
    return parent.internalId() == kGroupRow ? studentCount(parent.row()) : 0;
}

int NextTermViewTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant NextTermViewTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const bool isGroup = index.internalId() == kGroupRow;
    const int group = isGroup ? index.row() : int(index.internalId() - 1);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return isGroup ? groupText(group) : studentText(group, index.row());
    case KindRole: return int(isGroup ? Kind::Group : Kind::Student);
    case IdRole: return isGroup ? groupId(group) : studentId(group, index.row());
    default: return {};
    }
}

} // namespace vantora
