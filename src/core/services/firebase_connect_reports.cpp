/*
 * Gathers what a printed report card needs: the school's identity, the terms a student can have a
 * card for, one student's card, and the cards of a whole group. Each card joins a student, a term,
 * the group attended in that term, that group's teacher and the marks, all read within one queued
 * job. A missing student or requested group fails the job, while a missing term, teacher or past
 * group only leaves that part of the card bare. The small helpers at the top settle these
 * fallbacks, and the marks are sorted by date last.
 */
#include "core/services/firebase_connect.h"

#include "core/services/firebase_connect_store.h"

#include <algorithm>

namespace vantora {

using namespace firebase_connect_store;

namespace {

// Throws for a student that is not stored, since a card without its student has no meaning. The
// identifier asked for replaces whatever the stored `id` field says.
StudentModel storedStudent(DocumentStore &store, const QString &studentId)
{
    std::optional<StudentModel> student = readOne<StudentModel>(store, kStudent, studentId);
    if (!student)
        throw BackendError(QStringLiteral("The student %1 is not stored.").arg(studentId));
    student->id = studentId;
    return *student;
}

// The term as stored, or only its identifier when it is not.
SessionModel termOf(DocumentStore &store, const QString &sessionId)
{
    std::optional<SessionModel> term = readOne<SessionModel>(store, kSession, sessionId);
    SessionModel result = term.value_or(SessionModel());
    result.id = sessionId;
    return result;
}

// Marks in the order they were given; the date text sorts as its time does.
void sortByDate(QList<GradeModel> &grades)
{
    // A mark without a date compares as empty text and so comes before the dated ones. The sort is
    // stable, so marks of the same date keep the order the query gave them.
    std::stable_sort(grades.begin(), grades.end(), [](const GradeModel &a, const GradeModel &b) {
        return a.date.value_or(QString()) < b.date.value_or(QString());
    });
}

// Gives nothing both when the group names no teacher and when the named teacher is not stored;
// neither stops a card from being made.
std::optional<TeacherModel> teacherOf(DocumentStore &store, const GroupModel &group)
{
    const QString teacherId = group.teacher.value_or(QString());
    if (teacherId.isEmpty())
        return std::nullopt;
    return readOne<TeacherModel>(store, kTeacher, teacherId);
}

// The student's group in that term: its group, else the first of its earlier groups that
// belongs to the term.
std::optional<GroupModel> groupInTerm(DocumentStore &store, const StudentModel &student, const QString &sessionId)
{
    // The order of this list is the order of preference. With group G3 and earlier groups G1, G3,
    // G2 it becomes G3, G1, G2; if G3 belongs to another term and both G1 and G2 to this one, G1
    // is returned.
    QStringList candidates;
    if (student.group && !student.group->isEmpty())
        candidates.append(*student.group);
    for (const OptionalText &old : student.oldGroups.value_or(TextList()))
        if (old && !old->isEmpty() && !candidates.contains(*old))
            candidates.append(*old);
    const QHash<QString, GroupModel> groups = readByIds<GroupModel>(store, kGroup, candidates);
    // Walks the candidates and not the hash, because a QHash has no dependable order and the
    // preference would be lost.
    for (const QString &id : std::as_const(candidates)) {
        const auto group = groups.constFind(id);
        if (group != groups.cend() && group->sessionId == sessionId) {
            GroupModel found = *group;
            found.id = id;
            return found;
        }
    }
    return std::nullopt;
}

} // namespace

// Read from the app's settings directly, without queuing a job or touching the store.
SchoolIdentity FirebaseConnect::schoolIdentity() const
{
    const DeploymentSettings &settings = m_app->settings();
    return {settings.schoolName, settings.schoolAddress, settings.schoolLogo};
}

QFuture<QList<SessionModel>> FirebaseConnect::getReportCardTerms(const QString &studentId)
{
    return m_app->run([studentId](BackendApp &app) {
        DocumentStore &store = app.store();
        QStringList ids;
        for (const SessionModel &current :
             readAll<SessionModel>(store, Query{kSession, {}}.where(SessionModel::Key::isCurrent, true)))
            ids.append(current.id.value_or(QString()));
        const QList<GradeModel> grades =
            readAll<GradeModel>(store, Query{kGrade, {}}.where(GradeModel::Key::student, studentId));
        // Terms known only through the student's marks, each once and without the current ones.
        // With T3 current and marks from T1, T3, T2, T1 this holds T1, T2; if T2 started later
        // than T1, the answer is T3, T2, T1.
        QStringList marked;
        for (const GradeModel &grade : grades)
            if (grade.session && !grade.session->isEmpty() && !ids.contains(*grade.session) && !marked.contains(*grade.session))
                marked.append(*grade.session);
        const QHash<QString, SessionModel> stored = readByIds<SessionModel>(store, kSession, ids + marked);
        QList<SessionModel> earlier;
        for (const QString &id : std::as_const(marked)) {
            // A term that is not stored gives a blank record here, and the next line still lets it
            // be chosen by its identifier.
            SessionModel term = stored.value(id);
            term.id = id;
            earlier.append(term);
        }
        // Newest first; terms that are not stored, known by their identifier only, last.
        std::stable_sort(earlier.begin(), earlier.end(), [](const SessionModel &a, const SessionModel &b) {
            return a.startDate.value_or(QString()) > b.startDate.value_or(QString());
        });
        QList<SessionModel> terms;
        for (const QString &id : std::as_const(ids)) {
            SessionModel term = stored.value(id);
            term.id = id;
            terms.append(term);
        }
        return terms + earlier;
    });
}

QFuture<ReportCard> FirebaseConnect::getReportCard(const QString &studentId, const QString &sessionId)
{
    return m_app->run([studentId, sessionId](BackendApp &app) {
        DocumentStore &store = app.store();
        ReportCard card;
        card.student = storedStudent(store, studentId);
        card.term = termOf(store, sessionId);
        card.group = groupInTerm(store, card.student, sessionId);
        // The teacher is reached through the group, so a card without a group has no teacher
        // either.
        if (card.group)
            card.teacher = teacherOf(store, *card.group);
        card.grades = readAll<GradeModel>(store, Query{kGrade, {}}
                                                     .where(GradeModel::Key::student, studentId)
                                                     .where(GradeModel::Key::session, sessionId));
        sortByDate(card.grades);
        return card;
    });
}

QFuture<QList<ReportCard>> FirebaseConnect::getGroupReportCards(const QString &groupId)
{
    return m_app->run([groupId](BackendApp &app) {
        DocumentStore &store = app.store();
        std::optional<GroupModel> group = readOne<GroupModel>(store, kGroup, groupId);
        if (!group)
            throw BackendError(QStringLiteral("The group %1 is not stored.").arg(groupId));
        group->id = groupId;
        const QString sessionId = group->sessionId.value_or(QString());
        // Term and teacher are the same for the whole group, so they are read once and copied into
        // every card.
        const SessionModel term = termOf(store, sessionId);
        const std::optional<TeacherModel> teacher = teacherOf(store, *group);
        // In the roster's order.
        const QList<StoredDocument> stored =
            store.queryStored(Query{kStudent, {}}.where(StudentModel::Key::group, groupId));
        // Every record gets its document's identifier here, which is what makes the unchecked
        // `*student.id` below valid.
        const QList<StudentModel> students = identifiedRecordsOf<StudentModel>(stored);
        QHash<QString, QList<GradeModel>> gradesOf;
        // A query accepts a limited number of values in `whereIn`, so the students are asked for
        // in slices. Were the limit 10, 23 students would take three queries, for indexes 0 to 9,
        // 10 to 19 and 20 to 22.
        for (qsizetype first = 0; first < students.size(); first += Query::MaxInValues) {
            QVariantList ids;
            for (qsizetype i = first; i < std::min(students.size(), first + Query::MaxInValues); ++i)
                ids.append(*students[i].id);
            const QList<GradeModel> grades = readAll<GradeModel>(
                store, Query{kGrade, {}}.whereIn(GradeModel::Key::student, ids).where(GradeModel::Key::session, sessionId));
            for (const GradeModel &grade : grades)
                gradesOf[grade.student.value_or(QString())].append(grade);
        }
        QList<ReportCard> cards;
        cards.reserve(students.size());
        for (const StudentModel &student : students) {
            // The values are matched by position to ReportCard's fields, so their order must
            // follow its declaration. A student without marks gets an empty list and still has a
            // card.
            ReportCard card{student, term, group, teacher, gradesOf.value(*student.id)};
            sortByDate(card.grades);
            cards.append(card);
        }
        return cards;
    });
}

} // namespace vantora
