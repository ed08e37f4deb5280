/*
 * Serves a list of level figures as a read-only table, one row per figure in the order given.
 * setFigures swaps the whole list under a model reset, and the lookups and data read that same
 * list, so a row number holds until the next setFigures. For the row-name role data returns the
 * sentence built by describe, whichever column is asked.
 */
#include "views/overview_view_levels_model.h"

#include "toolkit/row_name_role.h"

namespace vantora {

OverviewViewLevelsModel::OverviewViewLevelsModel(QObject *parent) : QAbstractTableModel(parent) {}

void OverviewViewLevelsModel::setFigures(const QList<LevelFigure> &figures)
{
    // The number of rows may change, so views get a reset. A reset drops a view's current row;
    // rowOf can find it again afterwards by level and sub-level.
    beginResetModel();
    m_figures = figures;
    endResetModel();
}

// Walks the list from the top with exact, case-sensitive comparison; of duplicates the first row
// wins.
int OverviewViewLevelsModel::rowOf(const QString &level, const QString &sublevel) const
{
    for (int row = 0; row < m_figures.size(); ++row)
        if (m_figures.at(row).level == level && m_figures.at(row).sublevel == sublevel)
            return row;
    return -1;
}

QString OverviewViewLevelsModel::describe(const LevelFigure &figure)
{
    // Zero takes the plural text: "0 groups".
    const QString groups = figure.groups == 1 ? tr("1 group") : tr("%1 groups").arg(figure.groups);
    const QString students = figure.students == 1 ? tr("1 student") : tr("%1 students").arg(figure.students);
    // All four texts go into one arg() call, so a "%1" inside a level's name is not filled in by a
    // later argument.
    return tr("%1 %2: %3, %4").arg(figure.level, figure.sublevel, groups, students);
}

int OverviewViewLevelsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_figures.size());
}

int OverviewViewLevelsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OverviewViewLevelsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_figures.size())
        return {};
    const LevelFigure &figure = m_figures.at(index.row());
    if (role == RowNameRole)
        return describe(figure);
    // Relies on the enum's order: Groups and Students, the numbers, come last and align right.
    if (role == Qt::TextAlignmentRole)
        return int(index.column() >= Groups ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Level: return figure.level;
    case Sublevel: return figure.sublevel;
    case Groups: return figure.groups;
    case Students: return figure.students;
    default: return {};
    }
}

QVariant OverviewViewLevelsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Level: return tr("Level");
    case Sublevel: return tr("Sub-level");
    case Groups: return tr("Groups");
    case Students: return tr("Students");
    default: return {};
    }
}

} // namespace vantora
