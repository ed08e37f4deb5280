/*
 * Serves students to Qt views as three labelled lines per row, with lines() feeding both the text
 * roles and the card's own role.
 */
#include "views/archive_view_students_model.h"

namespace vantora {

void ArchiveViewStudentsModel::setStudents(const QList<ArchiveStudent> &students)
{
    // The list is swapped between the two reset calls, so attached views drop their old indexes
    // and read the rows anew.
    beginResetModel();
    m_students = students;
    endResetModel();
}

QList<CardLine> ArchiveViewStudentsModel::lines(const ArchiveStudent &entry)
{
    // A parent whose document is gone, or who lacks a field, is said to be unknown.
    const QString unknown = QStringLiteral("Unknown");
    return {{QStringLiteral("Student:"), entry.student.name.value_or(unknown)},
            {QStringLiteral("Parent:"), entry.parent.name.value_or(unknown)},
            {QStringLiteral("Parent number:"), entry.parent.phoneNumber.value_or(unknown)}};
}

int ArchiveViewStudentsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_students.size());
}

QVariant ArchiveViewStudentsModel::data(const QModelIndex &index, int role) const
{
    // Row 3 of a three-student list gets an empty variant here and never reaches at(), which needs
    // a row in range.
    if (!index.isValid() || index.row() >= m_students.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return LabelValueCard::spoken(lines(m_students.at(index.row())));
    case LabelValueCard::LinesRole: return QVariant::fromValue(lines(m_students.at(index.row())));
    default: return {};
    }
}

} // namespace vantora
