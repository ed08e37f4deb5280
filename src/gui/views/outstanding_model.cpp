#include "views/outstanding_model.h"

#include <algorithm>

namespace vantora {

namespace {

QString personName(const OptionalText &first, const OptionalText &second)
{
    return QStringList{first.value_or(QString()), second.value_or(QString())}.join(QLatin1Char(' ')).trimmed();
}

bool sameLevel(const QString &stored, const QString &chosen)
{
    const auto canonical = [](const QString &level) {
        return level == QLatin1String("Flayers") ? QStringLiteral("Flyers") : level;
    };
    return canonical(stored) == canonical(chosen);
}

} // namespace

OutstandingModel::OutstandingModel(QObject *parent) : QAbstractTableModel(parent) {}

QString OutstandingModel::groupLabel(const GroupModel &group)
{
    return QStringLiteral("%1 %2 – %3")
        .arg(group.level.value_or(QString()), group.sublevel.value_or(QString()), group.name.value_or(QString()));
}

void OutstandingModel::setOutstanding(const Outstanding &outstanding, const Money &money)
{
    m_all = outstanding.rows;
    m_money = money;
    refill();
}

void OutstandingModel::setFilter(const QString &level, const QString &groupId)
{
    m_level = level;
    m_groupId = groupId;
    refill();
}

qint64 OutstandingModel::shownOwed() const
{
    qint64 total = 0;
    for (const OutstandingRow &row : m_shown)
        total += row.owed();
    return total;
}

void OutstandingModel::refill()
{
    beginResetModel();
    m_shown.clear();
    for (const OutstandingRow &row : std::as_const(m_all)) {
        if (!m_level.isEmpty() && !sameLevel(row.group.level.value_or(QString()), m_level))
            continue;
        if (!m_groupId.isEmpty() && row.group.id != m_groupId)
            continue;
        m_shown.append(row);
    }
    const int column = m_sortColumn;
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    std::stable_sort(m_shown.begin(), m_shown.end(), [&](const OutstandingRow &a, const OutstandingRow &b) {
        const QVariant x = sortKey(a, column);
        const QVariant y = sortKey(b, column);
        const bool less = x.typeId() == QMetaType::LongLong
            ? x.toLongLong() < y.toLongLong()
            : QString::localeAwareCompare(x.toString(), y.toString()) < 0;
        const bool greater = x.typeId() == QMetaType::LongLong
            ? y.toLongLong() < x.toLongLong()
            : QString::localeAwareCompare(y.toString(), x.toString()) < 0;
        return descending ? greater : less;
    });
    endResetModel();
}

QVariant OutstandingModel::sortKey(const OutstandingRow &row, int column) const
{
    switch (column) {
    case Fee: return QVariant::fromValue(row.fee);
    case Paid: return QVariant::fromValue(row.paid);
    case Owed: return QVariant::fromValue(row.owed());
    default: return text(row, column);
    }
}

void OutstandingModel::sort(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    refill();
}

int OutstandingModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

int OutstandingModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString OutstandingModel::text(const OutstandingRow &row, int column) const
{
    switch (column) {
    case Child: return personName(row.student.name, row.student.familyName);
    case Group: return groupLabel(row.group);
    case Family:
        return row.parent.id ? QStringList{row.parent.familyName.value_or(QString()), row.parent.name.value_or(QString())}
                                   .join(QStringLiteral(" & "))
                             : QStringLiteral("No family stored");
    case Phone: return row.parent.phoneNumber.value_or(QString());
    case Fee: return m_money.display(row.fee);
    case Paid:
        return m_money.display(row.paid) + (row.unreadablePayments > 0 ? QStringLiteral(" + unreadable") : QString());
    case Owed: return m_money.display(row.owed());
    default: return {};
    }
}

QVariant OutstandingModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    if (role == Qt::TextAlignmentRole && index.column() >= Fee)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    return text(m_shown.at(index.row()), index.column());
}

QVariant OutstandingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QStringList titles{QStringLiteral("Child"), QStringLiteral("Group"), QStringLiteral("Family"),
                                    QStringLiteral("Phone"), QStringLiteral("Fee"),   QStringLiteral("Paid"),
                                    QStringLiteral("Owed")};
    return titles.value(section);
}

} // namespace vantora
