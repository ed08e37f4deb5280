/*
 * Edits a parent record in a form and writes it back as one map. The constructor fills the fields
 * from the record. A click on the button runs editedParent(), which lays the form's values over a
 * copy of m_parent, and changesOf(), which turns that copy into the map for updateParent().
 * m_parent is the stored side of each field's edit and moves forward only in the success callback,
 * so a later edit builds on what was last saved.
 */
#include "views/edit_parent.h"

#include "const/custom_button.h"
#include "const/edit_fields.h"
#include "const/picture_choice_button.h"
#include "const/trailing_icon.h"
#include "core/services/firebase_connect.h"
#include "toolkit/palette.h"
#include "toolkit/write_behind_progress.h"

namespace vantora {

EditParent::EditParent(const ParentModel &parentRecord, QWidget *parent)
    : FormPage(QStringLiteral("Add Parent's Information"), QStringLiteral("Parent's Information"), parent)
    , m_parent(parentRecord)
{
    setObjectName(QStringLiteral("editParent"));
    setRowSpacing(0.03);
    // Kept for editedParent(), which asks it for a picture address on saving.
    m_picture = addPicture();
    m_picture->setShowsChosenPicture(false);
    // Only the e-mail address keeps to one line.
    m_familyName = prefilled(addField(QStringLiteral("Family Name"), QStringLiteral("familyNameField"),
                                      QStringLiteral("father's name")),
                             parentRecord.familyName, std::nullopt);
    m_name = prefilled(addField(QStringLiteral("Name"), QStringLiteral("nameField"), QStringLiteral("mother's name")),
                       parentRecord.name, std::nullopt);
    m_phoneNumber = prefilled(addField(QStringLiteral("Phone number"), QStringLiteral("phoneNumberField"),
                                       QStringLiteral("father's")),
                              parentRecord.phoneNumber, std::nullopt);
    m_additionalPhoneNumber =
        prefilled(addField(QStringLiteral("Additional Phone number"), QStringLiteral("additionalPhoneNumberField"),
                           QStringLiteral("mother's")),
                  parentRecord.additionalPhoneNumber, std::nullopt);
    // The last argument is the line limit: 1 here, and none where std::nullopt is passed.
    m_email = prefilled(addField(QStringLiteral("Email"), QStringLiteral("emailField")), parentRecord.email, 1);
    m_profession = prefilled(addField(QStringLiteral("Profession"), QStringLiteral("proffessionField")),
                             parentRecord.proffession, std::nullopt);
    m_address = prefilled(addField(QStringLiteral("Address"), QStringLiteral("addressField")), parentRecord.address,
                          std::nullopt);
    CustomButton *edit =
        addButton(CustomButton::outlined(QStringLiteral("Edit"), palette::darkBlue(), {}, QFont::Bold));
    edit->setObjectName(QStringLiteral("editButton"));
    addTrailingIcon(edit, QStringLiteral("arrow_forward"), palette::darkBlue());
    connect(edit, &QAbstractButton::clicked, this, &EditParent::changeRouteManageStudentInfo);
}

ParentModel EditParent::editedParent() const
{
    // Starting from a copy carries over what the form has no field for, such as the id. The image
    // in the copy is replaced only when the picture button has an address.
    ParentModel edited = m_parent;
    edited.familyName = editedText(m_parent.familyName, m_familyName->text());
    edited.name = editedText(m_parent.name, m_name->text());
    edited.phoneNumber = editedText(m_parent.phoneNumber, m_phoneNumber->text());
    edited.additionalPhoneNumber = editedText(m_parent.additionalPhoneNumber, m_additionalPhoneNumber->text());
    edited.email = editedText(m_parent.email, m_email->text());
    edited.proffession = editedText(m_parent.proffession, m_profession->text());
    edited.address = editedText(m_parent.address, m_address->text());
    // A picture still uploading is not waited for: the stored one stays.
    if (m_picture->pictureUrl())
        edited.image = m_picture->pictureUrl();
    return edited;
}

// Builds all eight entries whether or not a value changed. The id is not among them, since it goes
// to updateParent() separately. Being static, it reads no widget and works from the given record
// alone.
DocumentData EditParent::changesOf(const ParentModel &edited)
{
    return {{ParentModel::Key::familyName, textValue(edited.familyName)},
            {ParentModel::Key::name, textValue(edited.name)},
            {ParentModel::Key::phoneNumber, textValue(edited.phoneNumber)},
            {ParentModel::Key::additionalPhoneNumber, textValue(edited.additionalPhoneNumber)},
            {ParentModel::Key::email, textValue(edited.email)},
            {ParentModel::Key::proffession, textValue(edited.proffession)},
            {ParentModel::Key::address, textValue(edited.address)},
            {ParentModel::Key::image, textValue(edited.image)}};
}

void EditParent::changeRouteManageStudentInfo()
{
    // One snapshot serves both lambdas, so text typed while the write runs is neither sent nor
    // taken for saved.
    const ParentModel edited = editedParent();
    // A record without an id passes an empty string on.
    const QString id = m_parent.id.value_or(QString());
    writeBehindProgress(
        this, m_progress, [id, edited] { return FirebaseConnect().updateParent(id, changesOf(edited)); },
        [this, edited] {
            // m_parent is replaced before the signal, so a directly connected slot that calls
            // parentRecord() gets the new record.
            m_parent = edited;
            Q_EMIT saved(m_parent);
        });
}

} // namespace vantora
