#pragma once

#include "core/money.h"
#include "core/services/outstanding.h"

#include <QAbstractTableModel>

namespace vantora {

// Who still owes, one row per child: child, group, family, phone, fee, paid, owed. The
// rows shown are those of the chosen level and group, in the order of the column
// clicked (owed, largest first, at the start); the totals stay the whole term's.
class OutstandingModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Child, Group, Family, Phone, Fee, Paid, Owed, ColumnCount };

    explicit OutstandingModel(QObject *parent = nullptr);

    void setOutstanding(const Outstanding &outstanding, const Money &money);
    // Empty shows every level or group; the level as groups list it ("Flyers" also
    // shows the groups stored as "Flayers").
    void setFilter(const QString &level, const QString &groupId);
    const OutstandingRow &rowAt(int row) const { return m_shown.at(row); }
    // The owed amounts of the rows shown, added up.
    qint64 shownOwed() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    static QString groupLabel(const GroupModel &group);

private:
    void refill();
    QString text(const OutstandingRow &row, int column) const;

    QList<OutstandingRow> m_all;
    QList<OutstandingRow> m_shown;
    Money m_money{QString(), 0};
    QString m_level;
    QString m_groupId;
    int m_sortColumn = Owed;
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
};

} // namespace vantora
