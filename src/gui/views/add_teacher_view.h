#pragma once

#include "core/model/teacher_model.h"
#include "toolkit/progress_handle.h"
#include "views/teacher_form_page.h"

namespace vantora {

// The form on which a new teacher is entered. "Add Teacher" creates the teacher's
// sign-in account with the initial account password and stores the record, then
// closes the form; an address that the account creation refuses is reported and
// nothing is stored.
class AddTeacher : public TeacherFormPage
{
    Q_OBJECT

public:
    explicit AddTeacher(QWidget *parent = nullptr);

    // "Add Teacher".
    void save();
    // The record as "Add Teacher" stores it, under the identifier given.
    TeacherModel teacherRecord(const QString &id) const;

private:
    ProgressHandle m_progress;
};

} // namespace vantora
