#pragma once

#include "const/form_page.h"
#include "core/model/parent_model.h"
#include "core/model/student_model.h"
#include "toolkit/progress_handle.h"

namespace vantora {

class CustomButton;

// The second step of registering a student: the student's details and picture.
// "Register" stores the parent when it is new, then the student, and returns to the
// main shell.
class AddStudent : public FormPage
{
    Q_OBJECT

public:
    // `parentStored` is false for a parent just typed in, which "Register" stores first.
    AddStudent(const ParentModel &parentRecord, bool parentStored, QWidget *parent = nullptr);

    // Builds the screen from the route argument [ParentModel, flag]; nullptr when the
    // argument is not one.
    static AddStudent *fromRouteArgument(const QVariant &argument);

    // "Register".
    void changeRouteParentInfo();

    // The student document as "Register" writes it, for the given new identifier.
    StudentModel studentRecord(const QString &id) const;

private:

    ParentModel m_parent;
    bool m_parentStored;
    PictureChoiceButton *m_picture = nullptr;
    LabelledField *m_familyName = nullptr;
    LabelledField *m_name = nullptr;
    LabelledField *m_dateOfBirth = nullptr;
    LabelledField *m_school = nullptr;
    LabelledField *m_schoolLevel = nullptr;
    ProgressHandle m_progress;
};

} // namespace vantora
