/*
 * Times the opening of the add and edit forms. Each timing function pairs a callable that builds
 * the form with the texts its fields must show, and timeForm hands both to timeScreen along with a
 * check for when the form is ready. For the edit forms one record, from the fixture or from
 * SchoolPlan, both fills the form and supplies the expected texts. formScreenTimings returns the
 * functions themselves, so nothing is built or measured until a caller runs them.
 */
#include "form_screen_timings.h"

#include "screen_timer.h"

#include "const/custom_text_form_field.h"
#include "views/add_student_view.h"
#include "views/add_teacher_view.h"
#include "views/edit_event.h"
#include "views/edit_parent.h"
#include "views/edit_student.h"
#include "views/edit_teacher.h"
#include "views/event_info.h"

#include <functional>

namespace vantora::bench {

namespace {

// The text each field, by name, holds when the form opens.
using FieldTexts = QList<QPair<QString, OptionalText>>;

// Pairs each name with an empty text, so an add form that opened with something in one of these
// fields would not count as shown.
FieldTexts emptyFields(const QStringList &names)
{
    FieldTexts texts;
    for (const QString &name : names)
        texts.append({name, QString()});
    return texts;
}

Measurement timeForm(const QString &form, const DeploymentSettings &settings, std::function<QWidget *()> make,
                     const FieldTexts &texts)
{
    // The form counts as shown when each named field exists, is visible and holds exactly its
    // expected text; paintedNow is asked only after that. One renamed or missing field keeps the
    // answer at false. An absent text is compared as an empty one, so a record without an email
    // expects an empty emailField.
    auto shown = [texts](QWidget &screen) {
        for (const auto &[name, text] : texts) {
            const auto *field = screen.findChild<CustomTextFormField *>(name);
            if (!field || !field->isVisible() || field->text() != text.value_or(QString()))
                return false;
        }
        return paintedNow(screen);
    };
    return timeScreen(QStringLiteral("screen: %1 form").arg(form), texts.size(), 100.0, settings, make, shown);
}

// These names are looked up as Qt object names, so they must match those set on the widgets. The
// add and edit forms share the list, and its order is the order in which timeEditStudent passes
// the record's values.
const QStringList kStudentFields{QStringLiteral("familyNameField"), QStringLiteral("nameField"),
                                 QStringLiteral("dateOfBirthField"), QStringLiteral("schoolField"),
                                 QStringLiteral("schoolLevelField")};
const QStringList kTeacherFields{QStringLiteral("familyNameField"), QStringLiteral("nameField"),
                                 QStringLiteral("phoneNumberField"), QStringLiteral("emailField"),
                                 QStringLiteral("addressField")};
const QStringList kEventFields{QStringLiteral("titleField"), QStringLiteral("startDateField"),
                               QStringLiteral("endDateField"), QStringLiteral("descriptionField")};

// The fields named in order, holding the values in the same order.
FieldTexts filledFields(const QStringList &names, const QList<OptionalText> &values)
{
    // Names and values are paired by position. The loop runs over the names, so values must be at
    // least as long, because at() requires a valid index; surplus values would be ignored.
    FieldTexts texts;
    for (qsizetype i = 0; i < names.size(); ++i)
        texts.append({names.at(i), values.at(i)});
    return texts;
}

Measurement timeAddStudent(const DeploymentSettings &settings, const SchoolFixture &fixture)
{
    // The lambda captures its own copy of the record, so building the form does not reach back
    // into the fixture.
    const ParentModel parentRecord = fixture.gradedStudentParent;
    return timeForm(QStringLiteral("add-student"), settings,
                    [parentRecord] { return new AddStudent(parentRecord, true); }, emptyFields(kStudentFields));
}

Measurement timeEditStudent(const DeploymentSettings &settings, const SchoolFixture &fixture)
{
    const StudentModel s = fixture.gradedStudent;
    return timeForm(QStringLiteral("edit-student"), settings, [s] { return new EditStudent(s); },
                    filledFields(kStudentFields, {s.familyName, s.name, s.dateOfBirth, s.school, s.schoolLevel}));
}

Measurement timeEditParent(const DeploymentSettings &settings, const SchoolFixture &fixture)
{
    const ParentModel p = fixture.gradedStudentParent;
    const QStringList names{QStringLiteral("familyNameField"), QStringLiteral("nameField"),
                            QStringLiteral("phoneNumberField"), QStringLiteral("additionalPhoneNumberField"),
                            QStringLiteral("emailField"), QStringLiteral("proffessionField"),
                            QStringLiteral("addressField")};
    return timeForm(QStringLiteral("edit-parent"), settings, [p] { return new EditParent(p); },
                    filledFields(names, {p.familyName, p.name, p.phoneNumber, p.additionalPhoneNumber, p.email,
                                         p.proffession, p.address}));
}

Measurement timeAddTeacher(const DeploymentSettings &settings, const SchoolFixture &)
{
    return timeForm(QStringLiteral("add-teacher"), settings, [] { return new AddTeacher; },
                    emptyFields(kTeacherFields));
}

Measurement timeEditTeacher(const DeploymentSettings &settings, const SchoolFixture &)
{
    // The record comes from the plan by index, so the fixture goes unused; the parameter stays
    // because all the timing functions share one signature.
    const TeacherModel t = SchoolPlan::teacher(0);
    return timeForm(QStringLiteral("edit-teacher"), settings, [t] { return new EditTeacher(t); },
                    filledFields(kTeacherFields, {t.familyName, t.name, t.phoneNumber, t.email, t.address}));
}

Measurement timeEventInfo(const DeploymentSettings &settings, const SchoolFixture &)
{
    return timeForm(QStringLiteral("event-info"), settings, [] { return new EventInfo; }, emptyFields(kEventFields));
}

Measurement timeEditEvent(const DeploymentSettings &settings, const SchoolFixture &)
{
    const EventModel e = SchoolPlan::event(0);
    return timeForm(QStringLiteral("edit-event"), settings, [e] { return new EditEvent(e); },
                    filledFields(kEventFields, {e.title, e.startDate, e.endDate, e.description}));
}

} // namespace

QList<ScreenTiming> formScreenTimings()
{
    return {timeAddStudent, timeEditStudent, timeEditParent, timeAddTeacher,
            timeEditTeacher, timeEventInfo, timeEditEvent};
}

} // namespace vantora::bench
