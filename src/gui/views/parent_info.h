#pragma once

#include "const/form_page.h"
#include "core/model/parent_model.h"
#include "toolkit/progress_handle.h"

namespace vantora {

// The first step of registering a student: the parents' details typed in, or a stored
// parent picked from the list. Either way the add-student step receives the parent and
// whether it still has to be stored. Nothing is written here but an uploaded picture.
class ParentInformation : public FormPage
{
    Q_OBJECT

public:
    explicit ParentInformation(QWidget *parent = nullptr);

    // "Continuer": checks the required fields and opens the add-student step with the
    // typed parent, not stored yet.
    void changeRouteManageStudentInfo();
    // "Parents Already exist": the bottom sheet of stored parents.
    void openParentPicker();

    // The parent as typed, with a new identifier.
    ParentModel typedParent() const;

private:
    void addButtons();
    void closeProgressWhenUncovered();

    PictureChoiceButton *m_picture = nullptr;
    LabelledField *m_fatherName = nullptr;
    LabelledField *m_fatherPhone = nullptr;
    LabelledField *m_motherName = nullptr;
    LabelledField *m_motherPhone = nullptr;
    LabelledField *m_email = nullptr;
    LabelledField *m_profession = nullptr;
    LabelledField *m_address = nullptr;
    // The progress dialog left beneath the add-student step by "Continuer".
    ProgressHandle m_progress;
};

} // namespace vantora
