/*
 * Presents a list of weeks and their takings as a table, with an optional amount from the term
 * before. setWeeks replaces list and currency together under one reset, and cells and row names
 * format their amounts with that currency. Week numbers are not stored: they come from a week's
 * place in the list, so the list must be in term order.
 */
#include "views/overview_view_weeks_model.h"

#include "core/date_text.h"
#include "toolkit/row_name_role.h"

namespace vantora {

OverviewViewWeeksModel::OverviewViewWeeksModel(QObject *parent) : QAbstractTableModel(parent) {}

void OverviewViewWeeksModel::setWeeks(const QList<TermWeek> &weeks, const Money &money)
{
    beginResetModel();
    m_weeks = weeks;
    m_money = money;
    endResetModel();
}

QString OverviewViewWeeksModel::describe(int row) const
{
    // The row must exist, as at() does not accept one out of range; data checks it before calling.
    const TermWeek &week = m_weeks.at(row);
    // A missing figure is worded differently from a week that took nothing, which shows a zero
    // amount.
    const QString before = week.previous ? tr("the term before, %1").arg(m_money.display(*week.previous))
                                         : tr("no week of the term before");
    // The number fills %1 first (row 2 reads "Week 3"), then the three texts fill %2 to %4 in one
    // call, so none is searched for place markers.
    return tr("Week %1, from %2: %3; %4")
        .arg(row + 1)
        .arg(date_text::yMd(week.from), m_money.display(week.collected), before);
}

int OverviewViewWeeksModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_weeks.size());
}

int OverviewViewWeeksModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OverviewViewWeeksModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_weeks.size())
        return {};
    const TermWeek &week = m_weeks.at(index.row());
    if (role == RowNameRole)
        return describe(index.row());
    // Depends on the enum's order: the two amount columns follow Week and From.
    if (role == Qt::TextAlignmentRole)
        return int(index.column() >= ThisTerm ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Week: return index.row() + 1;
    case From: return date_text::yMd(week.from);
    case ThisTerm: return m_money.display(week.collected);
    case TermBefore: return week.previous ? m_money.display(*week.previous) : QStringLiteral("–");
    default: return {};
    }
}

QVariant OverviewViewWeeksModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Rows get no header text, as the first column already numbers the weeks.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Week: return tr("Week");
    case From: return tr("From");
    case ThisTerm: return tr("This term");
    case TermBefore: return tr("The term before");
    default: return {};
    }
}

} // namespace vantora
