/*
 * Keeps the payments read so far as table rows, together with the running total of their amounts
 * and the count of those that can't be read. Pages enter through replace or append, and both send
 * them through rowsOf, which builds the rows and does the adding up. Amounts are parsed at that
 * moment, so setMoney has to be called before the first page; a later call changes how amounts are
 * displayed but not the total.
 */
#include "views/recent_payments_model.h"

namespace vantora {

RecentPaymentsModel::RecentPaymentsModel(QObject *parent) : QAbstractTableModel(parent) {}

// Not a plain conversion: it also adds to m_total and m_unreadable, so it must run exactly once
// for each page that is kept.
QList<RecentPaymentsModel::Row> RecentPaymentsModel::rowsOf(const PaymentsPage &page)
{
    QList<Row> rows;
    rows.reserve(page.payments.size());
    for (const PaymentModel &payment : page.payments) {
        const QString student = payment.student.value_or(QString());
        // The placeholder appears for a payment without a student and also for one whose student
        // has no entry in studentNames.
        rows.append({payment, page.studentNames.value(student, QStringLiteral("(no student stored)"))});
        if (const std::optional<qint64> amount = m_money.parse(payment.amount.value_or(QString())))
            m_total += *amount;
        else
            ++m_unreadable;
    }
    return rows;
}

void RecentPaymentsModel::replace(const PaymentsPage &page)
{
    beginResetModel();
    // Both counters go back to zero before rowsOf adds the new page to them. The reset also makes
    // attached views drop their current row, so the caller has to restore it.
    m_total = 0;
    m_unreadable = 0;
    m_rows = rowsOf(page);
    endResetModel();
}

void RecentPaymentsModel::append(const PaymentsPage &page)
{
    const QList<Row> rows = rowsOf(page);
    // An empty page would give beginInsertRows a last row before the first, which Qt does not
    // allow.
    if (rows.isEmpty())
        return;
    // The last row is inclusive: 2000 payments added to 100 become rows 100 to 2099.
    beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows += rows;
    endInsertRows();
}

int RecentPaymentsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RecentPaymentsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RecentPaymentsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    // Answered for every column, so a press on any cell of a row finds the receipt.
    if (role == ReceiptRole)
        return row.payment.receipt.value_or(QString());
    if (role == Qt::TextAlignmentRole && index.column() == Amount)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    // The time of recording is converted to local time; without one, the stored date is shown as
    // it is.
    case Day:
        return row.payment.recordedAt ? row.payment.recordedAt->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                      : row.payment.date.value_or(QString());
    case Student: return row.student;
    case Amount: {
        // Shown as stored; an amount that cannot be read says so.
        const QString stored = row.payment.amount.value_or(QString());
        const std::optional<qint64> amount = m_money.parse(stored);
        return amount ? m_money.display(*amount) : stored + QStringLiteral(" (unreadable)");
    }
    // A method "cash" with the reference "123" reads "Cash 123".
    case Method:
        return row.payment.method
            ? row.payment.method->left(1).toUpper() + row.payment.method->mid(1)
                  + (row.payment.reference ? QLatin1Char(' ') + *row.payment.reference : QString())
            : QStringLiteral("Pay Session");
    case Receipt: return row.payment.receipt.value_or(QString());
    default: return {};
    }
}

// The titles follow the order of the Column enum, so a new column needs its title at the same
// position. A section out of range gives an empty text.
QVariant RecentPaymentsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QStringList titles{QStringLiteral("When"), QStringLiteral("Student"), QStringLiteral("Amount"),
                                    QStringLiteral("How"), QStringLiteral("Receipt")};
    return titles.value(section);
}

} // namespace vantora
