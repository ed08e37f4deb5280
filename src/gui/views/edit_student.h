#pragma once

#include "const/form_page.h"
#include "core/model/student_model.h"
#include "toolkit/progress_handle.h"

namespace vantora {

// Changes a stored student's own details and picture. The group, level, group history,
// parent and join date are never written here. Saving keeps the form open.
class EditStudent : public FormPage
{
    Q_OBJECT

public:
    explicit EditStudent(const StudentModel &student, QWidget *parent = nullptr);

    // The record as last saved (as opened until then).
    const StudentModel &student() const { return m_student; }

    // "Edit": writes the six fields, and only those.
    void changeRouteParentInfo();

    // The record with the form's values, and the fields "Edit" writes from it.
    StudentModel editedStudent() const;
    static DocumentData changesOf(const StudentModel &edited);

Q_SIGNALS:
    // After a successful save, with the record as it is now stored.
    void saved(const vantora::StudentModel &student);

private:
    StudentModel m_student;
    PictureChoiceButton *m_picture;
    LabelledField *m_familyName;
    LabelledField *m_name;
    LabelledField *m_dateOfBirth;
    LabelledField *m_school;
    LabelledField *m_schoolLevel;
    ProgressHandle m_progress;
};

} // namespace vantora
