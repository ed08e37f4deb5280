/*
 * Collects a student's details and writes them together with the parent chosen or typed in the
 * step before. The constructor builds the fields, fromRouteArgument() unpacks the parent and its
 * stored flag, and the button runs changeRouteParentInfo(). That method checks the form, opens the
 * progress dialog, has studentRecord() read the fields, and starts the write. The stored flag is
 * shared state: it decides whether the write includes the parent and changes only after a success.
 */
#include "views/add_student_view.h"

#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/form_card.h"
#include "const/labelled_field.h"
#include "const/picture_choice_button.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/services/firebase_connect.h"
#include "route_arguments.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/when_finished.h"

namespace vantora {

namespace {
constexpr int kOldestBirthYears = 60;
} // namespace

AddStudent::AddStudent(const ParentModel &parentRecord, bool parentStored, QWidget *parent)
    : FormPage(QStringLiteral("Add Student"), QStringLiteral("Student's Information"), parent)
    , m_parent(parentRecord)
    , m_parentStored(parentStored)
{
    setObjectName(QStringLiteral("addStudent"));
    card()->setObjectName(QStringLiteral("studentFormCard"));
    heading()->setObjectName(QStringLiteral("studentFormHeading"));
    m_picture = addPicture();
    m_familyName = addField(QStringLiteral("Family Name"), QStringLiteral("familyNameField"));
    m_name = addField(QStringLiteral("Name"), QStringLiteral("nameField"));
    m_dateOfBirth = addDateField(
        QStringLiteral("Date of Birth"), QStringLiteral("dateOfBirthField"),
        [] {
            // Today is read when the range is asked for, not when the form is built. In the year
            // 2030 the middle date is 1 January 1970 (2030 - 60).
            const QDate today = Clock::today();
            return DateRange{today, QDate(today.year() - kOldestBirthYears, 1, 1), today};
        },
        &date_text::dateOfBirth);
    m_school = addField(QStringLiteral("School"), QStringLiteral("schoolField"));
    m_schoolLevel = addField(QStringLiteral("School Level"), QStringLiteral("schoolLevelField"));
    CustomButton *registerButton =
        addButton(CustomButton::outlined(QStringLiteral("Register"), palette::darkBlue(), {}, QFont::Bold));
    registerButton->setObjectName(QStringLiteral("registerButton"));
    connect(registerButton, &QAbstractButton::clicked, this, &AddStudent::changeRouteParentInfo);
}

AddStudent *AddStudent::fromRouteArgument(const QVariant &argument)
{
    // Anything that does not convert to a list gives an empty one and fails the size check. The
    // parent must be exactly a ParentModel, while the flag goes through toBool(). The new screen
    // has no parent widget, so the caller takes charge of it.
    const QVariantList items = argument.toList();
    if (items.size() != 2 || items.first().metaType() != QMetaType::fromType<ParentModel>())
        return nullptr;
    return new AddStudent(items.first().value<ParentModel>(), items.last().toBool());
}

StudentModel AddStudent::studentRecord(const QString &id) const
{
    StudentModel student;
    student.id = id;
    student.name = m_name->text();
    student.familyName = m_familyName->text();
    // The reference is a path, collection/identifier. A missing parent identifier would leave
    // nothing after the slash, which is why changeRouteParentInfo() rules that case out before it
    // builds the record.
    student.parent = DocumentReference{ParentModel::collection() + QLatin1Char('/') + m_parent.id.value_or(QString())};
    student.school = m_school->text();
    student.schoolLevel = m_schoolLevel->text();
    student.dateOfBirth = m_dateOfBirth->text();
    student.joinDate = date_text::yMEd(Clock::today());
    // A picture still uploading is not waited for.
    student.image = m_picture->pictureUrl().value_or(FirebaseConnect().defaultPictureUrl());
    return student;
}

void AddStudent::changeRouteParentInfo()
{
    if (!checkFilled())
        return;
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    // Opened before the identifier check, because a missing identifier is reported through this
    // handle too.
    m_progress = navigator->pushProgressDialog();
    if (!m_parent.id || m_parent.id->isEmpty()) {
        m_progress.closeWithError(
            QStringLiteral("The parent record has no identifier, so the student cannot refer to it."));
        return;
    }
    // The fields are read once, before the write starts. Each press takes a new identifier, so a
    // retry after a failure writes under a different one.
    const StudentModel student = studentRecord(FirebaseConnect::newDocumentId());
    whenFinished(
        FirebaseConnect().registerFamily(m_parent, !m_parentStored, student), this,
        [this] {
            // From now on the parent is stored: a second "Register" must not store it again.
            m_parentStored = true;
            if (Navigator *shown = Navigator::of(this))
                shown->popToFirst();
        },
        [this](const QString &message) { m_progress.closeWithError(message); });
}

} // namespace vantora
