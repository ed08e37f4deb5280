#pragma once

#include "const/form_page.h"
#include "core/model/parent_model.h"
#include "toolkit/progress_handle.h"

namespace vantora {

// Changes a stored parent record: the seven texts and the picture, written back with
// one update of the parent's document. Saving keeps the form open.
class EditParent : public FormPage
{
    Q_OBJECT

public:
    explicit EditParent(const ParentModel &parentRecord, QWidget *parent = nullptr);

    // The record as last saved (as opened until then).
    const ParentModel &parentRecord() const { return m_parent; }

    // "Edit": writes the eight-entry map.
    void changeRouteManageStudentInfo();

    // The record with the form's values, and the map "Edit" writes from it.
    ParentModel editedParent() const;
    static DocumentData changesOf(const ParentModel &edited);

Q_SIGNALS:
    // After a successful save, with the record as it is now stored.
    void saved(const vantora::ParentModel &parentRecord);

private:
    ParentModel m_parent;
    PictureChoiceButton *m_picture;
    LabelledField *m_familyName;
    LabelledField *m_name;
    LabelledField *m_phoneNumber;
    LabelledField *m_additionalPhoneNumber;
    LabelledField *m_email;
    LabelledField *m_profession;
    LabelledField *m_address;
    ProgressHandle m_progress;
};

} // namespace vantora
