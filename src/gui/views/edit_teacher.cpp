/*
 * Fills the shared teacher form from a stored record and writes five texts back. A click runs
 * save(), which shows a progress dialog, sends the result of updateMap() and goes back to the
 * first page on success. m_teacher supplies the id and the fallback for emptied fields, and keeps
 * the values it was opened with.
 */
#include "views/edit_teacher.h"

#include "const/custom_button.h"
#include "const/custom_text_form_field.h"
#include "const/labelled_field.h"
#include "const/picture_choice_button.h"
#include "core/services/firebase_connect.h"
#include "route_arguments.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/when_finished.h"

namespace vantora {

EditTeacher::EditTeacher(const TeacherModel &teacher, QWidget *parent)
    : TeacherFormPage(QStringLiteral("Edit Teacher"), parent), m_teacher(teacher)
{
    setObjectName(QStringLiteral("editTeacher"));
    // The circle only shows its caption: this form does not change the picture.
    pictureButton()->setEnabled(false);
    // Gives assistive technology the reason why the button is disabled.
    pictureButton()->setAccessibleDescription(tr("The picture cannot be changed here"));
    // Pairing each field with its value lets one loop lift the line limit and set the text. A
    // missing value shows as an empty field.
    const QList<QPair<LabelledField *, OptionalText>> filled{
        {familyNameField(), teacher.familyName}, {nameField(), teacher.name},
        {phoneNumberField(), teacher.phoneNumber}, {emailField(), teacher.email},
        {addressField(), teacher.address}};
    for (const auto &[field, value] : filled) {
        field->field()->setMaxLines(std::nullopt);
        field->field()->setText(value.value_or(QString()));
    }
    CustomButton *save =
        addButton(CustomButton::outlined(QStringLiteral("Update Teacher"), palette::darkBlue(), {}, QFont::Bold));
    save->setObjectName(QStringLiteral("updateTeacherButton"));
    connect(save, &QAbstractButton::clicked, this, &EditTeacher::save);
}

EditTeacher *EditTeacher::fromRouteArgument(const QVariant &argument)
{
    // Any other type is refused here, since converting it would give a default teacher with no id
    // to update.
    if (argument.metaType() != QMetaType::fromType<TeacherModel>())
        return nullptr;
    return new EditTeacher(argument.value<TeacherModel>());
}

DocumentData EditTeacher::updateMap() const
{
    // An emptied field keeps what is stored: a text cannot be cleared here.
    auto valueOf = [](const LabelledField *field, const OptionalText &stored) {
        // With "Ana" stored, an empty field yields "Ana" and a typed "Anna" yields "Anna". If
        // nothing is stored either, textValue() receives an empty optional.
        const QString typed = field->text();
        return textValue(typed.isEmpty() ? stored : OptionalText(typed));
    };
    using Key = TeacherModel::Key;
    return {{Key::name, valueOf(nameField(), m_teacher.name)},
            {Key::familyName, valueOf(familyNameField(), m_teacher.familyName)},
            {Key::phoneNumber, valueOf(phoneNumberField(), m_teacher.phoneNumber)},
            {Key::email, valueOf(emailField(), m_teacher.email)},
            {Key::address, valueOf(addressField(), m_teacher.address)}};
}

void EditTeacher::save()
{
    Navigator *navigator = Navigator::of(this);
    // Without a navigator there is no place for the dialog, and nothing is written.
    if (!navigator)
        return;
    m_progress = navigator->pushProgressDialog();
    whenFinished(
        FirebaseConnect().updateTeacher(m_teacher.id.value_or(QString()), updateMap()), this,
        [this] {
            // Looked up again because the write ends later, when the page may no longer have a
            // navigator. A failure skips this step, so the page and its typed text stay.
            if (Navigator *current = Navigator::of(this))
                current->popToFirst();
        },
        [this](const QString &message) { m_progress.closeWithError(message); });
}

} // namespace vantora
