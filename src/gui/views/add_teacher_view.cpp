/*
 * Turns the teacher form into a new record and stores it. The constructor sets the line limits of
 * the inherited fields and connects the button to save(). save() checks the form, opens the
 * progress dialog and passes the record from teacherRecord() to the service as JSON. Success
 * closes the dialog and removes the form; failure shows the message and leaves the form in place
 * with what was typed.
 */
#include "views/add_teacher_view.h"

#include "const/custom_button.h"
#include "const/custom_text_form_field.h"
#include "const/labelled_field.h"
#include "const/picture_choice_button.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/services/firebase_connect.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/when_finished.h"

namespace vantora {

AddTeacher::AddTeacher(QWidget *parent) : TeacherFormPage(QStringLiteral("Add A Teacher"), parent)
{
    setObjectName(QStringLiteral("addTeacher"));
    // Only the address takes several lines here.
    for (LabelledField *field : {familyNameField(), nameField(), phoneNumberField(), emailField()})
        field->field()->setMaxLines(1);
    addressField()->field()->setMaxLines(std::nullopt);
    CustomButton *save =
        addButton(CustomButton::outlined(QStringLiteral("Add Teacher"), palette::darkBlue(), {}, QFont::Bold));
    save->setObjectName(QStringLiteral("addTeacherButton"));
    connect(save, &QAbstractButton::clicked, this, &AddTeacher::save);
}

TeacherModel AddTeacher::teacherRecord(const QString &id) const
{
    TeacherModel teacher;
    teacher.id = id;
    teacher.name = nameField()->text();
    teacher.familyName = familyNameField()->text();
    teacher.phoneNumber = phoneNumberField()->text();
    teacher.email = emailField()->text();
    teacher.address = addressField()->text();
    // A picture still uploading is not waited for.
    teacher.image = pictureButton()->pictureUrl().value_or(FirebaseConnect().defaultPictureUrl());
    // Taken when the record is built, so it is the moment of the attempt, not of opening the form.
    teacher.joinDate = date_text::dateTime(Clock::nowMicroseconds());
    return teacher;
}

void AddTeacher::save()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator || !checkFilled())
        return;
    m_progress = navigator->pushProgressDialog();
    // Every attempt gets a new identifier.
    const QString id = FirebaseConnect::newDocumentId();
    // The same identifier goes in as the argument and inside the record, so the two cannot differ.
    whenFinished(
        FirebaseConnect().addTeacher(id, teacherRecord(id).toJson()), this,
        [this] {
            // The dialog is closed first, then the form is removed by naming it, not by popping
            // whatever is on top. The navigator is looked up again because the write ended later
            // than the lookup above.
            m_progress.close();
            if (Navigator *current = Navigator::of(this))
                current->removeRoute(this);
        },
        [this](const QString &message) { m_progress.showErrorAbove(message); });
}

} // namespace vantora
