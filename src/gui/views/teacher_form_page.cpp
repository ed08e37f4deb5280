/*
 * Fills the base form with a picture button and five labelled fields, and keeps the pointers for
 * the accessors.
 */
#include "views/teacher_form_page.h"

#include "const/picture_choice_button.h"

namespace vantora {

// Each initialiser adds a widget to the form, and members are initialised in the order of their
// declaration, so reordering them in the class reorders the form.
TeacherFormPage::TeacherFormPage(const QString &title, QWidget *parent)
    : FormPage(title, QStringLiteral("Teacher's Information"), parent)
    , m_picture(addPicture())
    , m_familyName(addField(QStringLiteral("Family Name"), QStringLiteral("familyNameField")))
    , m_name(addField(QStringLiteral("Name"), QStringLiteral("nameField")))
    , m_phoneNumber(addField(QStringLiteral("Phone number"), QStringLiteral("phoneNumberField")))
    , m_email(addField(QStringLiteral("Email"), QStringLiteral("emailField")))
    , m_address(addField(QStringLiteral("Address"), QStringLiteral("addressField")))
{
    m_picture->setCaption(QStringLiteral("Choose A picture"));
    setRowSpacing(0.03);
}

} // namespace vantora
