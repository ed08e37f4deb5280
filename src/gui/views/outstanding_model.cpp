/*
 * Shows the rows of unpaid fees as a table, filtered and sorted. All rows are kept in m_all, and
 * refill() rebuilds m_shown from them whenever the data, the filter or the sort order changes.
 * Since the three setters all end there, the filter and the order survive new data. Row numbers
 * seen by a view are positions in m_shown and hold only until the next refill.
 */
#include "views/outstanding_model.h"

#include <algorithm>
#include <numeric>

namespace vantora {

namespace {

QString personName(const OptionalText &first, const OptionalText &second)
{
    return QStringList{first.value_or(QString()), second.value_or(QString())}.join(QLatin1Char(' ')).trimmed();
}

// Both sides are mapped to one spelling, so "Flayers" and "Flyers" match whichever of them is
// stored or chosen.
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

// Follows the filter, as it adds up m_shown and not m_all; with no rows shown it is 0.
qint64 OutstandingModel::shownOwed() const
{
    qint64 total = 0;
    for (const OutstandingRow &row : m_shown)
        total += row.owed();
    return total;
}

// Filters, then sorts, all inside one model reset, so a view doesn't read a half-built list.
void OutstandingModel::refill()
{
    beginResetModel();
    m_shown.clear();
    for (const OutstandingRow &row : std::as_const(m_all)) {
        if (!m_level.isEmpty() && !sameLevel(row.group.level.value_or(QString()), m_level))
            continue;
        // A group without an identifier never equals a chosen one, so its rows appear only while
        // no group is chosen.
        if (!m_groupId.isEmpty() && row.group.id != m_groupId)
            continue;
        m_shown.append(row);
    }
    // Each row's key is made once: a sort compares tens of thousands of times.
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    // Amounts are compared as numbers. As text, "1000" would come before "200".
    const bool byAmount = m_sortColumn == Fee || m_sortColumn == Paid || m_sortColumn == Owed;
    QList<std::pair<qint64, QString>> keys;
    keys.reserve(m_shown.size());
    for (const OutstandingRow &row : std::as_const(m_shown)) {
        const qint64 amount = m_sortColumn == Fee ? row.fee : m_sortColumn == Paid ? row.paid : row.owed();
        // Only the half of the pair that is compared gets filled; the other stays 0 or empty.
        keys.append({byAmount ? amount : 0, byAmount ? QString() : text(row, m_sortColumn)});
    }
    QList<qsizetype> order(m_shown.size());
    std::iota(order.begin(), order.end(), 0);
    // Positions are sorted, not rows, so keys and rows stay matched by index. Descending swaps the
    // test instead of reversing the result, so rows with equal keys keep the order of m_all in
    // both directions.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int compared = byAmount ? (keys[a].first < keys[b].first ? -1 : keys[a].first > keys[b].first ? 1 : 0)
                                      : QString::localeAwareCompare(keys[a].second, keys[b].second);
        return descending ? compared > 0 : compared < 0;
    });
    QList<OutstandingRow> sorted;
    sorted.reserve(m_shown.size());
    for (const qsizetype index : std::as_const(order))
        sorted.append(m_shown.at(index));
    m_shown = std::move(sorted);
    endResetModel();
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
        // Whether a family is stored is decided by the parent's identifier, not by the names.
        return row.parent.id ? QStringList{row.parent.familyName.value_or(QString()), row.parent.name.value_or(QString())}
                                   .join(QStringLiteral(" & "))
                             : QStringLiteral("No family stored");
    case Phone: return row.parent.phoneNumber.value_or(QString());
    case Fee: return m_money.display(row.fee);
    case Paid:
        // The remark warns that the sum shown leaves something out. It is only text: sorting by
        // this column uses row.paid alone.
        return m_money.display(row.paid) + (row.unreadablePayments > 0 ? QStringLiteral(" + unreadable") : QString());
    case Owed: return m_money.display(row.owed());
    default: return {};
    }
}

QVariant OutstandingModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    // Relies on Fee, Paid and Owed being the last columns of the enum; a text column added after
    // them would be aligned right too.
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
    // The titles must stay in the order of the Column enum. value() gives an empty string for a
    // section outside the list.
    static const QStringList titles{QStringLiteral("Child"), QStringLiteral("Group"), QStringLiteral("Family"),
                                    QStringLiteral("Phone"), QStringLiteral("Fee"),   QStringLiteral("Paid"),
                                    QStringLiteral("Owed")};
    return titles.value(section);
}

} // namespace vantora
