#pragma once

#include "core/money.h"

#include <QAbstractTableModel>

namespace vantora {

// The figures behind the overview's donut, as a table of two rows: what the term's
// children paid, and what they still owe ("Outstanding: 1,300.00 DZD").
class OverviewViewMoneyModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Row { Collected, Outstanding, RowCount };
    enum Column { What, Amount, ColumnCount };

    explicit OverviewViewMoneyModel(QObject *parent = nullptr);

    void setFigures(qint64 collected, qint64 outstanding, const Money &money);
    qint64 amount(int row) const { return row == Collected ? m_collected : m_outstanding; }
    static QString label(int row);
    QString describe(int row) const;
    const Money &money() const { return m_money; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    qint64 m_collected = 0;
    qint64 m_outstanding = 0;
    Money m_money{QStringLiteral("DZD"), 2};
};

} // namespace vantora
