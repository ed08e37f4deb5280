/*
 * Builds documents from short argument lists and writes them at once into the temporary store. The
 * seeding methods hand a collection, an id and their fields to put(), except message(), whose
 * documents have another path and shape. Each returns the same object, so calls chain. Nothing
 * here looks up the parents, groups or sessions that a document names, so they can be seeded in
 * any order, or left out to get a dangling reference.
 */
#include "support/small_school.h"

#include "core/model/event_model.h"
#include "core/model/grade_model.h"
#include "core/model/group_model.h"
#include "core/model/message_model.h"
#include "core/model/parent_model.h"
#include "core/model/payment_model.h"
#include "core/model/pre_registration_model.h"
#include "core/model/session_model.h"
#include "core/model/student_model.h"
#include "core/model/teacher_model.h"

namespace vantora::test {

SmallSchool &SmallSchool::put(const QString &collection, const QString &id, DocumentData data,
                              const DocumentData &more)
{
    // The id goes in before `more`, so a field in `more` replaces one of the same name, the id
    // included, while the path below keeps the argument. A session made with true and a `more`
    // that sets SessionModel::Key::isCurrent to false is stored as false.
    data.insert(QStringLiteral("id"), id);
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        data.insert(it.key(), it.value());
    m_backend.set(collection + QLatin1Char('/') + id, data);
    return *this;
}

SmallSchool &SmallSchool::session(const QString &id, bool current, const DocumentData &more)
{
    return put(SessionModel::collection(), id, {{SessionModel::Key::isCurrent, current}}, more);
}

// The teacher field is written even when that argument is left at its default, an empty text.
SmallSchool &SmallSchool::group(const QString &id, const QString &name, const QString &sessionId,
                                const QString &level, const QString &sublevel, const QString &teacher)
{
    return put(GroupModel::collection(), id,
               {{GroupModel::Key::name, name},
                {GroupModel::Key::sessionId, sessionId},
                {GroupModel::Key::level, level},
                {GroupModel::Key::sublevel, sublevel},
                {GroupModel::Key::teacher, teacher}});
}

SmallSchool &SmallSchool::teacher(const QString &id, const QString &name, const QString &familyName)
{
    return put(TeacherModel::collection(), id,
               {{TeacherModel::Key::name, name}, {TeacherModel::Key::familyName, familyName}});
}

// The phone number stays text, which keeps a leading zero as in 0550111111.
SmallSchool &SmallSchool::parent(const QString &id, const QString &name, const QString &familyName,
                                 const QString &phoneNumber)
{
    return put(ParentModel::collection(), id,
               {{ParentModel::Key::name, name},
                {ParentModel::Key::familyName, familyName},
                {ParentModel::Key::phoneNumber, phoneNumber}});
}

DocumentData SmallSchool::studentFields(const QString &name, const QVariant &group, const QStringList &oldGroups)
{
    DocumentData fields{{StudentModel::Key::name, name},
                        {StudentModel::Key::familyName, QStringLiteral("Family")},
                        {StudentModel::Key::group, group}};
    // Without earlier groups the key is left out altogether, not stored as an empty list.
    // Otherwise the texts become a list of variants, so g1 and g2 give a list of two.
    if (!oldGroups.isEmpty())
        fields.insert(StudentModel::Key::oldGroups, QVariantList(oldGroups.cbegin(), oldGroups.cend()));
    return fields;
}

// The parent is stored as a DocumentReference holding a path, the parent collection and then /p1
// for parent p1, not as a bare id. The caller's fields reach put() as `more`, so a parent field
// among them replaces this reference.
SmallSchool &SmallSchool::student(const QString &id, const QString &parentId, const DocumentData &fields)
{
    const DocumentReference parent{ParentModel::collection() + QLatin1Char('/') + parentId};
    return put(StudentModel::collection(), id, {{StudentModel::Key::parent, QVariant::fromValue(parent)}}, fields);
}

// Student and session are stored as plain ids here, unlike the parent reference of a student. The
// teacher is the same for every grade.
SmallSchool &SmallSchool::grade(const QString &id, const QString &studentId, const QString &sessionId,
                                const QStringList &marks, const QString &date, const QString &observation)
{
    DocumentData fields{{GradeModel::Key::student, studentId},
                        {GradeModel::Key::session, sessionId},
                        {GradeModel::Key::teacher, QStringLiteral("Hana")},
                        {GradeModel::Key::date, date},
                        {GradeModel::Key::observation, observation}};
    const QLatin1String skills[] = {GradeModel::Key::reading, GradeModel::Key::writing, GradeModel::Key::listening,
                                    GradeModel::Key::speaking};
    // Marks are matched to skills by position, so two marks fill reading and writing, and a fifth
    // is ignored. Only the last skills can be left out: an empty text in the list is still stored
    // as a mark.
    for (int i = 0; i < marks.size() && i < 4; ++i)
        fields.insert(skills[i], marks.at(i));
    return put(GradeModel::collection(), id, fields);
}

SmallSchool &SmallSchool::event(const QString &id, const QVariant &title, const QString &startDate,
                                const QString &endDate)
{
    // The explicit QString matters where + yields a QStringBuilder: that would need two implicit
    // conversions to become a QVariant, and C++ does only one.
    return put(EventModel::collection(), id,
               {{EventModel::Key::title, title},
                {EventModel::Key::startDate, startDate},
                {EventModel::Key::endDate, endDate},
                {EventModel::Key::description, QString(QStringLiteral("About ") + id)}});
}

QString SmallSchool::messagesOf(const QString &sender)
{
    return QStringLiteral("messages/%1/message").arg(sender);
}

// With sender u1 and id m1 the document lands at messages/u1/message/m1. The receiver is only a
// field, so it plays no part in the path, and the sender's email is the same whoever sends.
SmallSchool &SmallSchool::message(const QString &sender, const QString &id, const QVariant &receiver,
                                  const QString &text, const QDateTime &time)
{
    // Messages are kept per sender and carry no id of their own.
    m_backend.set(messagesOf(sender) + QLatin1Char('/') + id,
                  {{MessageModel::Key::senderId, sender},
                   {MessageModel::Key::receiverId, receiver},
                   {MessageModel::Key::message, text},
                   {MessageModel::Key::senderEmail, QStringLiteral("head@school.test")},
                   {MessageModel::Key::time, time}});
    return *this;
}

// As with student(), a parent field among the caller's fields replaces the reference built here.
SmallSchool &SmallSchool::preRegistration(const QString &id, const QString &parentId, const DocumentData &fields)
{
    const DocumentReference parent{ParentModel::collection() + QLatin1Char('/') + parentId};
    return put(PreRegistered::collection(), id, {{PreRegistered::Key::parent, QVariant::fromValue(parent)}}, fields);
}

SmallSchool &SmallSchool::payment(const QString &id, const QVariant &student, const QString &sessionId)
{
    // Amount and date are texts, and every payment has the same date. Its weekday fits 2 September
    // 2024, so the month comes first.
    return put(PaymentModel::collection(), id,
               {{PaymentModel::Key::student, student},
                {PaymentModel::Key::amount, QStringLiteral("3000")},
                {PaymentModel::Key::sessionId, sessionId},
                {PaymentModel::Key::date, QStringLiteral("Mon, 9/2/2024")}});
}

} // namespace vantora::test
