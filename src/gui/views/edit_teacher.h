#pragma once

#include "core/model/teacher_model.h"
#include "toolkit/progress_handle.h"
#include "views/teacher_form_page.h"

namespace vantora {

// The form on which a stored teacher's texts are changed. "Update Teacher" writes the
// five texts, keeping the stored value of every field left empty, and returns to the
// main shell. The picture is not changed here.
class EditTeacher : public TeacherFormPage
{
    Q_OBJECT

public:
    explicit EditTeacher(const TeacherModel &teacher, QWidget *parent = nullptr);
    // The screen for the route argument, a TeacherModel; nullptr when it is not one.
    static EditTeacher *fromRouteArgument(const QVariant &argument);

    const TeacherModel &teacher() const { return m_teacher; }
    // "Update Teacher".
    void save();
    // The update written: name, familyName, phoneNumber, email and address, each the
    // field's text, or the stored value when the field is empty.
    DocumentData updateMap() const;

private:
    TeacherModel m_teacher;
    ProgressHandle m_progress;
};

} // namespace vantora
