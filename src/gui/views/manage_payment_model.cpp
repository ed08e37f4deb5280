/*
 * Holds payments as a flat list of rows sorted by identifier, and keeps student names apart in a
 * hash that each row looks up by student id. Payments pass through rowOf, which turns away those
 * that can have no name, and then go to the end of the list, to their sorted place, or into a
 * pending list that is swapped in whole. Names follow a cycle: studentsToRead picks ids,
 * markReading marks them, and studentsRead or studentsFailed settles them. A student absent from
 * an answer loses its rows and is remembered in m_missing, so later payments of that student are
 * skipped until markNamesStale.
 */
#include "views/manage_payment_model.h"

#include "core/services/record_order.h"

#include <algorithm>
#include <utility>

namespace vantora {

// QString shares its data implicitly, so handing back the set's own copy makes rows with equal
// texts point at one buffer.
QString ManagePaymentModel::shared(const QString &text)
{
    const auto found = m_texts.constFind(text);
    if (found != m_texts.constEnd())
        return *found;
    m_texts.insert(text);
    return text;
}

std::optional<ManagePaymentModel::Row> ManagePaymentModel::rowOf(const PaymentModel &payment)
{
    // No student, an empty student id and a student known to be missing are treated alike: the
    // payment gets no row.
    if (!payment.student || payment.student->isEmpty() || m_missing.contains(*payment.student))
        return std::nullopt;
    // The id is not pooled, since it belongs to one payment. An absent date or amount becomes an
    // empty text.
    return Row{payment.id.value_or(QString()), shared(*payment.student), shared(payment.date.value_or(QString())),
               shared(payment.amount.value_or(QString()))};
}

QList<ManagePaymentModel::Row> ManagePaymentModel::rowsOf(const QList<PaymentModel> &payments)
{
    QList<Row> rows;
    rows.reserve(payments.size());
    for (const PaymentModel &payment : payments) {
        if (std::optional<Row> row = rowOf(payment))
            rows.append(std::move(*row));
    }
    return rows;
}

int ManagePaymentModel::lowerBound(const QString &id) const
{
    // The binary search holds only while m_rows is sorted by recordIdLess, so appended pages must
    // arrive in that order. With rows ordered a, c, e, looking for c gives 1, d gives 2, and an id
    // after e gives 3, the size of the list.
    const auto found = std::lower_bound(m_rows.cbegin(), m_rows.cend(), id,
                                        [](const Row &row, const QString &wanted) { return recordIdLess(row.id, wanted); });
    return int(found - m_rows.cbegin());
}

void ManagePaymentModel::applyPayments(const QStringList &asked, const QList<PaymentModel> &found)
{
    // The pointers lead into `found`, which stays alive and unchanged for the whole call.
    QHash<QString, const PaymentModel *> stored;
    for (const PaymentModel &payment : found)
        if (payment.id)
            stored.insert(*payment.id, &payment);
    for (const QString &id : asked) {
        // Searched afresh for each id, because a row added or removed for an earlier id shifts
        // those below it.
        const int row = lowerBound(id);
        const bool listed = row < m_rows.size() && m_rows.at(row).id == id;
        const PaymentModel *payment = stored.value(id);
        // Empty both when the payment is gone and when its student is missing, so either case
        // removes a listed row.
        std::optional<Row> now = payment ? rowOf(*payment) : std::nullopt;
        if (listed && now) {
            m_rows[row] = std::move(*now);
            Q_EMIT dataChanged(index(row), index(row));
        } else if (listed) {
            beginRemoveRows({}, row, row);
            m_rows.remove(row);
            endRemoveRows();
        } else if (now) {
            beginInsertRows({}, row, row);
            m_rows.insert(row, std::move(*now));
            endInsertRows();
        }
    }
}

void ManagePaymentModel::addPending(const QList<PaymentModel> &payments)
{
    m_pending += rowsOf(payments);
}

void ManagePaymentModel::showPending()
{
    beginResetModel();
    // The exchange leaves the pending list empty for the next reread. The reset makes a view
    // forget its current row, so the caller has to restore it.
    m_rows = std::exchange(m_pending, {});
    endResetModel();
}

void ManagePaymentModel::dropPending()
{
    m_pending.clear();
}

void ManagePaymentModel::markNamesStale()
{
    // Names stay shown until read again; a student once missing may exist by now.
    for (Student &student : m_students)
        student.stale = true;
    m_missing.clear();
}

void ManagePaymentModel::appendPayments(const QList<PaymentModel> &payments)
{
    const QList<Row> added = rowsOf(payments);
    if (added.isEmpty())
        return;
    // The last index is inclusive: 3 rows added to 100 are announced as 100 to 102. An empty
    // addition would give a last index before the first, hence the return above.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + added.size() - 1));
    m_rows.append(added);
    endInsertRows();
}

QStringList ManagePaymentModel::studentsToRead(int first, int last, int limit) const
{
    QStringList ids;
    for (int row = qMax(0, first); row <= last && row < m_rows.size() && ids.size() < limit; ++row) {
        const QString &student = m_rows.at(row).student;
        const auto known = m_students.constFind(student);
        // A student whose read is under way or has failed has an entry that is not stale, so it is
        // not asked for again until markNamesStale.
        if ((known == m_students.cend() || known->stale) && !ids.contains(student))
            ids.append(student);
    }
    return ids;
}

void ManagePaymentModel::markReading(const QStringList &ids)
{
    for (const QString &id : ids) {
        // An unknown id gets a default entry here, which is not stale and so becomes Reading.
        // Clearing the flag on a stale one keeps studentsToRead from picking it again.
        Student &student = m_students[id];
        // A name read before stays shown while it is read again.
        if (student.stale)
            student.stale = false;
        else
            student = {StudentState::Reading, {}};
    }
}

void ManagePaymentModel::studentsRead(const QStringList &asked, const QList<StudentModel> &found)
{
    // Starts as every id asked for and loses each one answered; what is left does not exist.
    QSet<QString> missing(asked.cbegin(), asked.cend());
    QSet<QString> named;
    for (const StudentModel &student : found) {
        if (!student.id)
            continue;
        missing.remove(*student.id);
        named.insert(*student.id);
        m_students.insert(*student.id, {StudentState::Found, student.name.value_or(QString())});
    }
    for (const QString &id : std::as_const(missing))
        m_students.remove(id);
    m_missing.unite(missing);
    // Rows go before the change is announced, so that studentsChanged works out its range from the
    // shortened list.
    removeRowsOf(missing);
    studentsChanged(named);
}

void ManagePaymentModel::studentsFailed(const QStringList &asked, const QString &message)
{
    // The message takes the place of a name read earlier, as both are kept in the same text.
    for (const QString &id : asked)
        m_students.insert(id, {StudentState::Failed, message});
    studentsChanged(QSet<QString>(asked.cbegin(), asked.cend()));
}

void ManagePaymentModel::removeRowsOf(const QSet<QString> &students)
{
    if (students.isEmpty())
        return;
    // From the end, one run of neighbouring rows at a time, so that rows above keep their place.
    int row = int(m_rows.size()) - 1;
    while (row >= 0) {
        if (!students.contains(m_rows.at(row).student)) {
            --row;
            continue;
        }
        const int last = row;
        // With students A, B, B, A, B and B missing, row 4 goes first and then rows 1 to 2
        // together, leaving the two A rows.
        while (row > 0 && students.contains(m_rows.at(row - 1).student))
            --row;
        beginRemoveRows({}, row, last);
        m_rows.remove(row, last - row + 1);
        endRemoveRows();
        --row;
    }
}

void ManagePaymentModel::studentsChanged(const QSet<QString> &students)
{
    // Looking for the rows would walk the whole list; a view repaints only what it shows.
    if (!students.isEmpty() && !m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
}

ManagePaymentModel::StudentState ManagePaymentModel::studentState(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return StudentState::Unread;
    // A student without an entry yields a default one, whose state is Unread.
    return m_students.value(m_rows.at(row).student).state;
}

bool ManagePaymentModel::isResolved(int row) const
{
    const StudentState state = studentState(row);
    // A failure counts as resolved because the row then shows its error and waits for nothing
    // more.
    return state == StudentState::Found || state == StudentState::Failed;
}

int ManagePaymentModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ManagePaymentModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    const Student student = m_students.value(row.student);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // The three texts are put in by one call, so a "%2" inside a name is not taken for a
        // placeholder.
        if (student.state == StudentState::Found)
            return QStringLiteral("Student: %1, Date: %2, Amount: %3").arg(student.text, row.date, row.amount);
        if (student.state == StudentState::Failed)
            return QString(QStringLiteral("Error: ") + student.text);
        // Nothing is painted yet, but the row is listed: assistive technology hears what is known.
        if (role == Qt::AccessibleTextRole)
            return QStringLiteral("Student: loading, Date: %1, Amount: %2").arg(row.date, row.amount);
        return QString();
    case StudentNameRole: return student.state == StudentState::Found ? student.text : QString();
    case DateRole: return row.date;
    case AmountRole: return row.amount;
    case StudentStateRole: return QVariant::fromValue(student.state);
    case FailureRole: return student.state == StudentState::Failed ? student.text : QString();
    default: return {};
    }
}

} // namespace vantora
