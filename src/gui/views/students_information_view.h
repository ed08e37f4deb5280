#pragma once

#include "core/model/group_model.h"
#include "core/model/student_model.h"

#include <QWidget>

class QStackedLayout;

namespace vantora {

class CircularProgressIndicator;
class CustomButton;
class CustomText;
class FormCard;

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
    void showError();
    void deleteStudent(QWidget *confirmation);
    void showDeleted(QWidget *confirmation);
    void showDeletionError(const QString &message);

    StudentModel m_student;
    QStackedLayout *m_body;
    CircularProgressIndicator *m_progress;
    CustomText *m_error;
    QWidget *m_details = nullptr;
    bool m_deleting = false;
};

} // namespace vantora
