/*
 * Holds two amounts and their currency and presents them as a table of fixed size, one row per
 * amount. The same row numbers drive label, amount and describe, so the donut can build its slices
 * from this model.
 */
#include "views/overview_view_money_model.h"

#include "toolkit/row_name_role.h"

namespace vantora {

OverviewViewMoneyModel::OverviewViewMoneyModel(QObject *parent) : QAbstractTableModel(parent) {}

void OverviewViewMoneyModel::setFigures(qint64 collected, qint64 outstanding, const Money &money)
{
    m_collected = collected;
    m_outstanding = outstanding;
    m_money = money;
    // Rows and columns never change in number, so announcing changed cells from (0, 0) to (1, 1)
    // is enough, and views keep their selection.
    Q_EMIT dataChanged(index(0, 0), index(RowCount - 1, ColumnCount - 1));
}

QString OverviewViewMoneyModel::label(int row)
{
    // Like amount(), takes any row but Collected for Outstanding, so callers must pass a valid
    // row.
    return row == Collected ? tr("Collected") : tr("Outstanding");
}

QString OverviewViewMoneyModel::describe(int row) const
{
    return tr("%1: %2").arg(label(row), m_money.display(amount(row)));
}

int OverviewViewMoneyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : RowCount;
}

int OverviewViewMoneyModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OverviewViewMoneyModel::data(const QModelIndex &index, int role) const
{
    // Without the row check, a row past the end would be answered as Outstanding.
    if (!index.isValid() || index.row() >= RowCount)
        return {};
    if (role == RowNameRole)
        return describe(index.row());
    if (role == Qt::TextAlignmentRole)
        return int(index.column() == Amount ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    return index.column() == What ? label(index.row()) : m_money.display(amount(index.row()));
}

QVariant OverviewViewMoneyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == What ? tr("This term") : tr("Amount");
}

} // namespace vantora
