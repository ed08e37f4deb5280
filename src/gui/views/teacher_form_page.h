#pragma once

#include "const/form_page.h"

namespace vantora {

// What the add-teacher and edit-teacher forms share: the picture circle, the heading
// "Teacher's Information" and the five labelled fields in their order, 3 % of the
// window's width apart.
class TeacherFormPage : public FormPage
{
    Q_OBJECT

public:
    LabelledField *familyNameField() const { return m_familyName; }
    LabelledField *nameField() const { return m_name; }
    LabelledField *phoneNumberField() const { return m_phoneNumber; }
    LabelledField *emailField() const { return m_email; }
    LabelledField *addressField() const { return m_address; }
    PictureChoiceButton *pictureButton() const { return m_picture; }

protected:
    explicit TeacherFormPage(const QString &title, QWidget *parent = nullptr);

private:
    PictureChoiceButton *m_picture;
    LabelledField *m_familyName;
    LabelledField *m_name;
    LabelledField *m_phoneNumber;
    LabelledField *m_email;
    LabelledField *m_address;
};

} // namespace vantora
