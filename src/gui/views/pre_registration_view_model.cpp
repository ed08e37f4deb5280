/*
 * Holds the pending entries together with what is known about their parents, and composes the card
 * lines from both. takeParentsToRead() hands out identifiers and marks them as being read; the
 * caller must return each one through setParents() or setParentsFailed(), or it is never asked for
 * again. Parents are tracked by their own identifier, so entries with the same parent share one
 * read, while busy marks go by document identifier and thus survive changes of the rows.
 */
#include "views/pre_registration_view_model.h"

namespace vantora {

namespace {
bool sameEntry(const PendingPreRegistration &a, const PendingPreRegistration &b)
{
    // Two absent records count as equal. Once both sides agree on having one, checking a.record is
    // enough to make reading b.record valid as well.
    const bool sameRecord = a.record.has_value() == b.record.has_value()
                            && (!a.record || a.record->toJson() == b.record->toJson());
    return a.documentId == b.documentId && a.problem == b.problem && sameRecord;
}

QStringList idsOf(const QList<PendingPreRegistration> &entries)
{
    QStringList ids;
    ids.reserve(entries.size());
    for (const PendingPreRegistration &entry : entries)
        ids.append(entry.documentId);
    return ids;
}
} // namespace

void PreRegistrationViewModel::setEntries(const QList<PendingPreRegistration> &entries)
{
    // followInPlace() refuses before it has changed a row, so the reset starts from an intact
    // list. Following row by row lets a view keep its current card and scroll position, which a
    // reset would lose.
    if (m_entries.isEmpty() || entries.isEmpty() || !followInPlace(entries)) {
        beginResetModel();
        m_entries = entries;
        endResetModel();
    }
    // Marks of entries no longer listed are dropped; otherwise an entry that came back under the
    // same identifier would appear busy with no write running.
    const QStringList ids = idsOf(entries);
    const QSet<QString> listed(ids.cbegin(), ids.cend());
    for (auto it = m_busy.begin(); it != m_busy.end();)
        it = listed.contains(*it) ? std::next(it) : m_busy.erase(it);
}

// Deliveries come in identifier order, so the rows that stay keep their order: removing
// the gone rows and inserting the new ones turns the old list into the new one.
bool PreRegistrationViewModel::followInPlace(const QList<PendingPreRegistration> &entries)
{
    const QStringList newIds = idsOf(entries);
    const QSet<QString> newSet(newIds.cbegin(), newIds.cend());
    QStringList staying;
    for (const PendingPreRegistration &entry : std::as_const(m_entries))
        if (newSet.contains(entry.documentId))
            staying.append(entry.documentId);
    const QSet<QString> stayingSet(staying.cbegin(), staying.cend());
    QStringList newOrderOfStaying;
    for (const QString &id : newIds)
        if (stayingSet.contains(id))
            newOrderOfStaying.append(id);
    // Rows are never moved, only removed and inserted. With A, B, C before and C, A, D now, the
    // staying rows are A, C in the old order but C, A in the new one, so the caller has to reset.
    if (staying != newOrderOfStaying)
        return false;

    // Runs from the end, so that a removal does not shift the rows still to be checked.
    for (int row = int(m_entries.size()) - 1; row >= 0; --row) {
        if (stayingSet.contains(m_entries.at(row).documentId))
            continue;
        beginRemoveRows({}, row, row);
        m_entries.removeAt(row);
        endRemoveRows();
    }
    // Only staying rows are left, already in their new order, so a mismatch means a new entry.
    // Going from A, C to A, B, C, row 0 matches, B is inserted at row 1, and C then matches at row
    // 2.
    for (int row = 0; row < entries.size(); ++row) {
        const PendingPreRegistration &entry = entries.at(row);
        if (row < m_entries.size() && m_entries.at(row).documentId == entry.documentId) {
            // Only entries that differ are announced, so a delivery that repeats the same data
            // repaints nothing.
            if (!sameEntry(m_entries.at(row), entry)) {
                m_entries[row] = entry;
                Q_EMIT dataChanged(index(row), index(row));
            }
            continue;
        }
        beginInsertRows({}, row, row);
        m_entries.insert(row, entry);
        endInsertRows();
    }
    return true;
}

QStringList PreRegistrationViewModel::takeParentsToRead()
{
    // Parents not found or not read before are asked for again: they may be stored by now.
    // Their cards keep saying so until the answer comes.
    QStringList ids;
    for (const PendingPreRegistration &entry : std::as_const(m_entries)) {
        // An entry with a problem shows that instead of its parent, so no read is spent on it.
        const OptionalText parentId = entry.problem.isEmpty() ? entry.parentId() : std::nullopt;
        if (!parentId || m_parents.contains(*parentId) || m_reading.contains(*parentId))
            continue;
        // Marked inside the loop, so that a second entry with the same parent does not add the
        // identifier again.
        m_reading.insert(*parentId);
        ids.append(*parentId);
    }
    return ids;
}

void PreRegistrationViewModel::setParents(const QStringList &asked, const QHash<QString, ParentModel> &found)
{
    for (const QString &id : asked) {
        m_reading.remove(id);
        m_failed.remove(id);
        if (found.contains(id)) {
            m_parents.insert(id, found.value(id));
            m_missing.remove(id);
        } else {
            // Asked for but not in the answer, so the parent is not stored: the card shows this as
            // a problem and can't be admitted.
            m_missing.insert(id);
        }
    }
    emitChangedFor(QSet<QString>(asked.cbegin(), asked.cend()));
}

void PreRegistrationViewModel::setParentsFailed(const QStringList &asked)
{
    for (const QString &id : asked) {
        m_reading.remove(id);
        // A failed read tells nothing new about a parent already found missing, so that card keeps
        // its problem text instead of changing to an error.
        if (!m_missing.contains(id))
            m_failed.insert(id);
    }
    emitChangedFor(QSet<QString>(asked.cbegin(), asked.cend()));
}

void PreRegistrationViewModel::emitChangedFor(const QSet<QString> &parentIds)
{
    // One signal covers the span from the first to the last row concerned: with rows 1 and 4
    // affected, it also names 2 and 3.
    int first = -1;
    int last = -1;
    for (int row = 0; row < m_entries.size(); ++row) {
        const OptionalText parentId = m_entries.at(row).parentId();
        if (parentId && parentIds.contains(*parentId)) {
            first = first < 0 ? row : first;
            last = row;
        }
    }
    if (first >= 0)
        Q_EMIT dataChanged(index(first), index(last));
}

void PreRegistrationViewModel::setBusy(const QString &documentId, bool busy)
{
    if (busy)
        m_busy.insert(documentId);
    else
        m_busy.remove(documentId);
    // The mark is kept even when no row has this identifier; only the signal needs a row.
    if (const int row = rowOf(documentId); row >= 0)
        Q_EMIT dataChanged(index(row), index(row), {BusyRole});
}

void PreRegistrationViewModel::remove(const QString &documentId)
{
    m_busy.remove(documentId);
    const int row = rowOf(documentId);
    // A delivery may have removed the row before the write's answer came.
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    m_entries.removeAt(row);
    endRemoveRows();
}

int PreRegistrationViewModel::rowOf(const QString &documentId) const
{
    for (int row = 0; row < m_entries.size(); ++row)
        if (m_entries.at(row).documentId == documentId)
            return row;
    return -1;
}

bool PreRegistrationViewModel::parentMissing(const PendingPreRegistration &entry) const
{
    const OptionalText parentId = entry.parentId();
    return parentId && m_missing.contains(*parentId);
}

CardLine PreRegistrationViewModel::parentLine(const PendingPreRegistration &entry) const
{
    const QString id = entry.parentId().value_or(QString());
    const QString label = QStringLiteral("Parent:");
    // Checked before m_parents: a parent whose read failed is not in there either and would
    // otherwise show as loading.
    if (m_failed.contains(id))
        return {label, QStringLiteral("Error"), CardLine::State::Error};
    if (!m_parents.contains(id))
        return {label, QString(), CardLine::State::Loading};
    return {label, m_parents.value(id).name.value_or(QStringLiteral("No name"))};
}

QList<CardLine> PreRegistrationViewModel::linesAt(int row) const
{
    const PendingPreRegistration &entry = m_entries.at(row);
    const QString student = QStringLiteral("Student:");
    const QString problem = QStringLiteral("Problem:");
    // The cases below read entry.record, so an entry without one must be dealt with first.
    if (!entry.record)
        return {{student, QStringLiteral("Cannot be read")}, {problem, entry.problem, CardLine::State::Problem}};
    const QString name = entry.record->name.value_or(QStringLiteral("No name"));
    if (!entry.problem.isEmpty())
        return {{student, name}, {problem, entry.problem, CardLine::State::Problem}};
    // Replaces the parent line, which would stay in its loading state because a missing parent is
    // not in m_parents.
    if (parentMissing(entry))
        return {{student, name},
                {problem,
                 QStringLiteral("The parent %1 of this pre-registration is not stored, so it cannot be added.")
                     .arg(*entry.parentId()),
                 CardLine::State::Problem}};
    return {{student, name}, parentLine(entry),
            {QStringLiteral("Birth Date:"), entry.record->dateOfBirth.value_or(QString())}};
}

int PreRegistrationViewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant PreRegistrationViewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const PendingPreRegistration &entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return LabelValueCard::spoken(linesAt(index.row()));
    case LabelValueCard::LinesRole: return QVariant::fromValue(linesAt(index.row()));
    case DocumentIdRole: return entry.documentId;
    // Only a parent found missing rules out admission here. While it is still being read, or after
    // a failed read, canAdmit() alone decides.
    case CanAdmitRole: return entry.canAdmit() && !parentMissing(entry);
    case BusyRole: return m_busy.contains(entry.documentId);
    case StudentRole:
        // Without a readable record there is no name, so the document identifier tells the entries
        // apart.
        if (!entry.record)
            return QStringLiteral("pre-registration %1").arg(entry.documentId);
        return entry.record->name.value_or(QStringLiteral("No name"));
    default: return {};
    }
}

} // namespace vantora
