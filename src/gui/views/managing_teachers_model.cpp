/*
 * Keeps a copy of the teacher list and answers a view's questions from it, working out texts for
 * each request instead of storing them.
 */
#include "views/managing_teachers_model.h"

namespace vantora {

void ManagingTeachersModel::setTeachers(const QList<TeacherModel> &teachers)
{
    // The reset makes attached views drop their old indexes and ask again, so the list must change
    // between these two calls.
    beginResetModel();
    m_teachers = teachers;
    endResetModel();
}

int ManagingTeachersModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_teachers.size());
}

QVariant ManagingTeachersModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_teachers.size())
        return {};
    const TeacherModel &teacher = m_teachers.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return teacher.name.value_or(QString());
    case Qt::AccessibleTextRole: return lines(teacher).join(QStringLiteral(", "));
    case LinesRole: return lines(teacher);
    case ImageRole: return teacher.image.value_or(QString());
    default: return {};
    }
}

QStringList ManagingTeachersModel::lines(const TeacherModel &teacher)
{
    return {teacher.name.value_or(QString()), teacher.address.value_or(QString()),
            teacher.email.value_or(QString()), teacher.phoneNumber.value_or(QString())};
}

} // namespace vantora
