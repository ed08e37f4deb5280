#pragma once

#include "core/model/group_model.h"
#include "core/model/student_model.h"

#include <QWidget>

namespace vantora {

class FormCard;
class LoadStateView;

// The student's details as the roster passed them, with the name of the student's
// group read anew, and the deletion of the student after a confirmation.
class StudentsInformationView : public QWidget
{
    Q_OBJECT

public:
    explicit StudentsInformationView(const StudentModel &student, QWidget *parent = nullptr);

    const StudentModel &student() const { return m_student; }

    // "Delete Student": asks first, then deletes.
    void confirmDeletion();

    // The label and value of each row, in the order shown.
    static QList<QPair<QString, QString>> rows(const StudentModel &student, const GroupModel &group);

private:
    void readGroup();
    void showDetails(const GroupModel &group);
    void deleteStudent(QWidget *confirmation);
    void showDeleted(QWidget *confirmation);

    StudentModel m_student;
    LoadStateView *m_state;
    bool m_deleting = false;
};

} // namespace vantora
