/*
 * Edits a student's details and writes them back as a six-entry map. The fields start from the
 * given record, and a click on the button combines them with m_student in editedStudent().
 * changesOf() then picks out the entries that updateStudent() receives. m_student changes only
 * after a successful write, so a failed one leaves the previous record as the base for the next
 * try.
 */
#include "views/edit_student.h"

#include "const/custom_button.h"
#include "const/edit_fields.h"
#include "const/picture_choice_button.h"
#include "core/services/firebase_connect.h"
#include "toolkit/palette.h"
#include "toolkit/write_behind_progress.h"

namespace vantora {

EditStudent::EditStudent(const StudentModel &student, QWidget *parent)
    : FormPage(QStringLiteral("Edit Student"), QStringLiteral("Student's Information"), parent), m_student(student)
{
    setObjectName(QStringLiteral("editStudent"));
    m_picture = addPicture();
    m_picture->setShowsChosenPicture(false);
    // Every field is typed into freely, over as many lines as the text takes.
    m_familyName = prefilled(addField(QStringLiteral("Family Name"), QStringLiteral("familyNameField")),
                             student.familyName, std::nullopt);
    m_name = prefilled(addField(QStringLiteral("Name"), QStringLiteral("nameField")), student.name, std::nullopt);
    // A plain text field rather than a calendar one, so this class does no date parsing or range
    // check.
    m_dateOfBirth = prefilled(addField(QStringLiteral("Date of Birth"), QStringLiteral("dateOfBirthField")),
                              student.dateOfBirth, std::nullopt);
    m_school = prefilled(addField(QStringLiteral("School"), QStringLiteral("schoolField")), student.school, std::nullopt);
    m_schoolLevel = prefilled(addField(QStringLiteral("School Level"), QStringLiteral("schoolLevelField")),
                              student.schoolLevel, std::nullopt);
    CustomButton *edit =
        addButton(CustomButton::outlined(QStringLiteral("Edit"), palette::darkBlue(), {}, QFont::Bold));
    edit->setObjectName(QStringLiteral("editButton"));
    connect(edit, &QAbstractButton::clicked, this, &EditStudent::changeRouteParentInfo);
}

StudentModel EditStudent::editedStudent() const
{
    // The copy keeps the members this form has no field for, so the record given to saved() is a
    // whole student and not just the edited part.
    StudentModel edited = m_student;
    edited.familyName = editedText(m_student.familyName, m_familyName->text());
    edited.name = editedText(m_student.name, m_name->text());
    edited.dateOfBirth = editedText(m_student.dateOfBirth, m_dateOfBirth->text());
    edited.school = editedText(m_student.school, m_school->text());
    edited.schoolLevel = editedText(m_student.schoolLevel, m_schoolLevel->text());
    // A picture still uploading is not waited for: the stored one stays.
    if (m_picture->pictureUrl())
        edited.image = m_picture->pictureUrl();
    return edited;
}

// This list is what limits the write: a member left out here stays out of the update even though
// the edited copy holds it. Changing the school alone still gives six entries.
DocumentData EditStudent::changesOf(const StudentModel &edited)
{
    return {{StudentModel::Key::familyName, textValue(edited.familyName)},
            {StudentModel::Key::name, textValue(edited.name)},
            {StudentModel::Key::dateOfBirth, textValue(edited.dateOfBirth)},
            {StudentModel::Key::school, textValue(edited.school)},
            {StudentModel::Key::schoolLevel, textValue(edited.schoolLevel)},
            {StudentModel::Key::image, textValue(edited.image)}};
}

void EditStudent::changeRouteParentInfo()
{
    // Read before the write starts and shared by both lambdas, so the record later stored in
    // m_student matches the map that was sent.
    const StudentModel edited = editedStudent();
    const QString id = m_student.id.value_or(QString());
    writeBehindProgress(
        this, m_progress, [id, edited] { return FirebaseConnect().updateStudent(id, changesOf(edited)); },
        [this, edited] {
            // The assignment comes first, so the signal carries the new record and student()
            // agrees with it.
            m_student = edited;
            Q_EMIT saved(m_student);
        });
}

} // namespace vantora
