#pragma once

#include "core/money.h"
#include "core/services/payments_page.h"

#include <QAbstractTableModel>

namespace vantora {

// Payments newest first, a page at a time: the day, the student, the amount as stored,
// how it was paid and its receipt's number; and the total of the amounts shown that can
// be read.
class RecentPaymentsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Day, Student, Amount, Method, Receipt, ColumnCount };
    enum Role { ReceiptRole = Qt::UserRole + 1 };

    explicit RecentPaymentsModel(QObject *parent = nullptr);

    void setMoney(const Money &money) { m_money = money; }
    // The first page of a new list in place of the rows shown.
    void replace(const PaymentsPage &page);
    void append(const PaymentsPage &page);
    qint64 total() const { return m_total; }
    int unreadable() const { return m_unreadable; }
    const PaymentModel &paymentAt(int row) const { return m_rows.at(row).payment; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        PaymentModel payment;
        QString student;
    };

    QList<Row> rowsOf(const PaymentsPage &page);

    QList<Row> m_rows;
    Money m_money{QString(), 0};
    qint64 m_total = 0;
    int m_unreadable = 0;
};

} // namespace vantora
