#pragma once

#include "support/temp_backend.h"

namespace vantora::test {

// Seeds a small school into a temporary store, a document at a time, in the shapes the
// program writes them:
//   SmallSchool(ui.backend())
//       .session(u"s1"_s, true)
//       .group(u"g1"_s, u"Group 1"_s, u"s1"_s, u"KET"_s, u"1"_s)
//       .parent(u"p1"_s, u"Nadia"_s, u"Saidi"_s, u"0550111111"_s)
//       .student(u"sA"_s, u"p1"_s, {{u"name"_s, u"Amel"_s}, {u"group"_s, u"g1"_s}});
class SmallSchool
{
public:
    explicit SmallSchool(TempBackend &backend) : m_backend(backend) {}

    // A term; `more` adds fields such as its dates.
    SmallSchool &session(const QString &id, bool current, const DocumentData &more = {});
    SmallSchool &group(const QString &id, const QString &name, const QString &sessionId, const QString &level,
                       const QString &sublevel, const QString &teacher = QString());
    SmallSchool &teacher(const QString &id, const QString &name, const QString &familyName);
    SmallSchool &parent(const QString &id, const QString &name, const QString &familyName,
                        const QString &phoneNumber);
    // A student's name, family name "Family", group and, when given, earlier groups.
    static DocumentData studentFields(const QString &name, const QVariant &group, const QStringList &oldGroups = {});
    // A student referring to the parent `parentId`, with `fields` beside its id and reference.
    SmallSchool &student(const QString &id, const QString &parentId, const DocumentData &fields);
    // An event whose description is "About " and its id.
    SmallSchool &event(const QString &id, const QVariant &title, const QString &startDate, const QString &endDate);
    // Where the messages `sender` sent are kept.
    static QString messagesOf(const QString &sender);
    // A message `sender` sent to `receiver` (text, or any other value to store a broken one).
    SmallSchool &message(const QString &sender, const QString &id, const QVariant &receiver, const QString &text,
                         const QDateTime &time);
    // A pending pre-registration referring to the parent `parentId`, with `fields` beside
    // its id and reference.
    SmallSchool &preRegistration(const QString &id, const QString &parentId, const DocumentData &fields);
    // A mark of the student in the session: reading, writing, listening and speaking in
    // that order (a missing one is left out of the document), dated `date`.
    SmallSchool &grade(const QString &id, const QString &studentId, const QString &sessionId,
                       const QStringList &marks, const QString &date, const QString &observation = QString());
    // A payment of 3000 by `student` (text, or any other value to store a broken one).
    SmallSchool &payment(const QString &id, const QVariant &student, const QString &sessionId);

private:
    SmallSchool &put(const QString &collection, const QString &id, DocumentData data, const DocumentData &more = {});

    TempBackend &m_backend;
};

} // namespace vantora::test
