#pragma once

#include "core/model/group_model.h"
#include "core/model/student_model.h"

#include <QWidget>

namespace vantora {

class CustomInformationDisplay;
class FormCard;
class LoadStateView;

// The student's details as the roster passed them, with the name of the student's
// group read anew, the edit form, and the deletion of the student after a confirmation.
class StudentsInformationView : public QWidget
{
    Q_OBJECT

public:
    explicit StudentsInformationView(const StudentModel &student, QWidget *parent = nullptr);

    const StudentModel &student() const { return m_student; }

    // "Delete Student": asks first, then deletes.
    void confirmDeletion();
    // The edit button: the edit form, whose saves show here at once.
    void openEditStudent();

    // The label and value of each row, in the order shown.
    static QList<QPair<QString, QString>> rows(const StudentModel &student, const GroupModel &group);

Q_SIGNALS:
    // The edit form saved the student: the record as it is now stored.
    void studentChanged(const vantora::StudentModel &student);

private:
    void studentSaved(const StudentModel &student);
    void readGroup();
    void showDetails(const GroupModel &group);
    void deleteStudent(QWidget *confirmation);
    void showDeleted(QWidget *confirmation);

    StudentModel m_student;
    GroupModel m_group;
    QList<CustomInformationDisplay *> m_rows;
    LoadStateView *m_state;
    bool m_deleting = false;
};

} // namespace vantora
