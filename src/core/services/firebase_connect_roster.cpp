/*
 * Reads a group's students with their parents, and from that the full roster with payments for one
 * session, the group and its teacher. Each public method does all its reads in one job on the
 * worker and answers through the future. The student and parent read must succeed, while a
 * BackendError from the payment, group or teacher reads still yields a roster.
 */
#include "core/services/firebase_connect.h"

#include "core/services/firebase_connect_store.h"

namespace vantora {

using namespace firebase_connect_store;

namespace {
StudentsWithParents studentsWithParents(DocumentStore &store, const QString &groupId)
{
    StudentsWithParents result;
    result.students =
        readAll<StudentModel>(store, Query{kStudent, {}}.where(StudentModel::Key::group, groupId));
    QStringList parentIds;
    for (const StudentModel &student : std::as_const(result.students)) {
        if (!student.parentId())
            throw BackendError(
                QStringLiteral("The student %1 has no parent.").arg(student.id.value_or(QString())));
        parentIds.append(*student.parentId());
    }
    // Siblings can repeat an identifier in parentIds; the hash holds each parent once, so the next
    // loop restores order and repeats.
    const QHash<QString, ParentModel> parents = readByIds<ParentModel>(store, kParent, parentIds);
    result.parents.reserve(result.students.size());
    for (const StudentModel &student : std::as_const(result.students)) {
        const auto parent = parents.constFind(*student.parentId());
        if (parent == parents.cend())
            throw BackendError(QStringLiteral("The parent %1 of the student %2 does not exist.")
                                   .arg(*student.parentId(), student.id.value_or(QString())));
        // Keeps parents[i] the parent of students[i]: students A and B sharing parent P give
        // parents [P, P]. Skipping a student instead of throwing would shift the later pairs.
        result.parents.append(*parent);
    }
    return result;
}
} // namespace

QFuture<StudentsWithParents> FirebaseConnect::getSpecificStudents(const QString &groupId)
{
    return m_app->run([groupId](BackendApp &app) { return studentsWithParents(app.store(), groupId); });
}

QFuture<Roster> FirebaseConnect::getRoster(const QString &groupId, const QString &sessionId)
{
    return m_app->run([groupId, sessionId](BackendApp &app) {
        Roster roster;
        roster.students = studentsWithParents(app.store(), groupId);
        QStringList studentIds;
        for (const StudentModel &student : std::as_const(roster.students.students))
            studentIds.append(student.id.value_or(QString()));
        try {
            // On failure the message is kept, because an empty paidStudents alone would look as if
            // nobody had paid.
            roster.paidStudents = paidStudentsOf(app.store(), sessionId, studentIds);
        } catch (const BackendError &error) {
            roster.paymentsError = error.message();
        }
        // Without its group or teacher the roster still shows its students.
        try {
            if (std::optional<GroupModel> group = readOne<GroupModel>(app.store(), kGroup, groupId)) {
                // Stored before the teacher is read, so a failing teacher read still leaves the
                // group in the roster.
                roster.group = *group;
                const QString teacherId = group->teacher.value_or(QString());
                if (!teacherId.isEmpty())
                    roster.teacher = readOne<TeacherModel>(app.store(), kTeacher, teacherId);
            }
        } catch (const BackendError &) {
            roster.teacher.reset();
        }
        return roster;
    });
}

} // namespace vantora
