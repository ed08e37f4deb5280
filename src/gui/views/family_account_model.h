#pragma once

#include "core/money.h"
#include "core/services/family_account.h"

#include <QAbstractTableModel>

namespace vantora {

// A family's children for a term, one row each: the child, the group, the fee, what was
// paid and what is owed (or the credit), in the currency of the school.
class FamilyAccountModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Child, Group, Fee, Paid, Balance, ColumnCount };

    explicit FamilyAccountModel(QObject *parent = nullptr);

    void setAccount(const FamilyAccount &account, const Money &money);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // "-" without a fee; "150.00 DZD credit" when paid beyond it.
    static QString balanceText(const ChildAccount &child, const Money &money);

private:
    QList<ChildAccount> m_children;
    Money m_money{QString(), 0};
};

} // namespace vantora
