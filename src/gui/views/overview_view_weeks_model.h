#pragma once

#include "core/money.h"
#include "core/services/term_money.h"

#include <QAbstractTableModel>

namespace vantora {

// The figures behind the overview's payments per week, as a table: the week, its first
// day, what this term took and what the term before took in the same week. Each row is
// named for assistive technology whole ("Week 3, from 9/29/2026: 300.00 DZD; the term
// before, 70.00 DZD").
class OverviewViewWeeksModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Week, From, ThisTerm, TermBefore, ColumnCount };

    explicit OverviewViewWeeksModel(QObject *parent = nullptr);

    void setWeeks(const QList<TermWeek> &weeks, const Money &money);
    const QList<TermWeek> &weeks() const { return m_weeks; }
    QString describe(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<TermWeek> m_weeks;
    Money m_money{QStringLiteral("DZD"), 2};
};

} // namespace vantora
