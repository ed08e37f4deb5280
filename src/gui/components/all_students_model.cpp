/*
 * Holds a copy of the student records and works out the text for each role when the view asks.
 * setStudents() is the only way in, and it decides whether the view keeps its place or starts
 * afresh.
 */
#include "components/all_students_model.h"

namespace vantora {

// Equal length is taken as the same rows with new content, and the whole range is announced, even
// if the order differs. Two empty lists announce nothing, as there is no valid index to name. Any
// other length resets the model, which drops the view's current row.
void AllStudentsModel::setStudents(const QList<StudentModel> &students)
{
    if (students.size() == m_students.size()) {
        m_students = students;
        if (!m_students.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_students.size()) - 1));
        return;
    }
    beginResetModel();
    m_students = students;
    endResetModel();
}

// A missing part counts as empty text, and the space between the two is kept.
QString AllStudentsModel::displayName(const StudentModel &student)
{
    return student.familyName.value_or(QString()) + u' ' + student.name.value_or(QString());
}

// An absent group and an empty one both read "No Group".
QString AllStudentsModel::groupNote(const StudentModel &student)
{
    return student.group.value_or(QString()).isEmpty() ? QStringLiteral("No Group") : QStringLiteral("Enrolled");
}

// The list is flat, so a valid parent, which is itself a row, has no children.
int AllStudentsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_students.size());
}

QVariant AllStudentsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_students.size())
        return {};
    const StudentModel &student = m_students[index.row()];
    switch (role) {
    case Qt::DisplayRole: return displayName(student);
    case Qt::AccessibleTextRole: return QString(displayName(student) + QStringLiteral(", ") + groupNote(student));
    case GroupNoteRole: return groupNote(student);
    case StudentIdRole: return student.id.value_or(QString());
    default: return {};
    }
}

} // namespace vantora
