#pragma once

#include "core/model/student_model.h"

#include <QAbstractListModel>

namespace vantora {

// Every student as one row: "familyName name" and whether the student has a group.
// Rows are computed when asked for, so a list of any length costs only its records.
class AllStudentsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { GroupNoteRole = Qt::UserRole + 1, StudentIdRole };

    using QAbstractListModel::QAbstractListModel;

    // Replaces the rows; the same number of rows is only announced as changed, so the
    // view keeps its current row and scroll position.
    void setStudents(const QList<StudentModel> &students);
    const QList<StudentModel> &students() const { return m_students; }
    StudentModel studentAt(int row) const { return m_students.value(row); }

    static QString displayName(const StudentModel &student);
    static QString groupNote(const StudentModel &student);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<StudentModel> m_students;
};

} // namespace vantora
