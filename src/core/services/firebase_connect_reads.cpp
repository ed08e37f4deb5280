/*
 * Answers the screens' questions about stored records: single records by identifier, whole or
 * filtered lists, and live watches. The one-off reads are queued through the app's `run`, so each
 * returns a future at once, and the work happens later against the store with the typed helpers
 * `readOne` and `readAll`. A BackendError thrown inside that work is how a read reports failure.
 * The watches instead return an object straight away, which then delivers changes for as long as
 * it lives.
 */
#include "core/services/firebase_connect.h"

#include "core/services/firebase_connect_store.h"
#include "core/services/reusing_record_decoder.h"

namespace vantora {

using namespace firebase_connect_store;

QFuture<ParentModel> FirebaseConnect::getParent(const QString &id)
{
    // A missing parent reads as a record with every field absent, never as another one.
    return m_app->run([id](BackendApp &app) {
        return readOne<ParentModel>(app.store(), kParent, id).value_or(ParentModel{});
    });
}

// A student that is not stored gives a blank record and a successful future, as for a parent.
// `getTeacher` and `getGroup` fail instead, so callers of this one must check the record's fields.
QFuture<StudentModel> FirebaseConnect::getStudent(const QString &id)
{
    return m_app->run([id](BackendApp &app) {
        return readOne<StudentModel>(app.store(), kStudent, id).value_or(StudentModel{});
    });
}

QFuture<TeacherModel> FirebaseConnect::getTeacher(const QString &id)
{
    return m_app->run([id](BackendApp &app) {
        // An empty identifier means no teacher was chosen, and it is answered before any document
        // path is built from it. A non-empty identifier that names no document fails below.
        if (id.isEmpty())
            return TeacherModel{};
        std::optional<TeacherModel> teacher = readOne<TeacherModel>(app.store(), kTeacher, id);
        if (!teacher)
            throw BackendError(QStringLiteral("The teacher %1 does not exist.").arg(id));
        return *teacher;
    });
}

QFuture<GroupModel> FirebaseConnect::getGroup(const QString &id)
{
    return m_app->run([id](BackendApp &app) {
        std::optional<GroupModel> group = readOne<GroupModel>(app.store(), kGroup, id);
        if (!group)
            throw BackendError(QStringLiteral("The group %1 does not exist.").arg(id));
        return *group;
    });
}

QFuture<QString> FirebaseConnect::getCurrentSession()
{
    // Fails when no session is marked current; if several are, the first one the query returns is
    // used.
    return m_app->run([](BackendApp &app) { return currentSessionId(app.store()); });
}

TeacherModel firebase_connect_store::signedInTeacher(BackendApp &app)
{
    const std::optional<AuthUser> user = app.accounts().currentUser();
    if (!user)
        throw BackendError(QStringLiteral("Nobody is signed in."));
    // Account and teacher record are tied only by equal e-mail text, not by the account's uid.
    // Changing one e-mail without the other makes this lookup fail. If several records share the
    // e-mail, the first is taken.
    const QList<TeacherModel> teachers =
        readAll<TeacherModel>(app.store(), Query{kTeacher, {}}.where(TeacherModel::Key::email, user->email));
    if (teachers.isEmpty())
        throw BackendError(QStringLiteral("The signed-in account %1 has no teacher record.").arg(user->email));
    return teachers.first();
}

QFuture<TeacherModel> FirebaseConnect::getCurrentUser()
{
    return m_app->run([](BackendApp &app) { return signedInTeacher(app); });
}

// ---- Lists ----

QFuture<QList<SessionModel>> FirebaseConnect::getSessions()
{
    return m_app->run([](BackendApp &app) { return readAll<SessionModel>(app.store(), Query{kSession, {}}); });
}

QFuture<QList<SessionModel>> FirebaseConnect::getOldSessions()
{
    return m_app->run([](BackendApp &app) {
        return readAll<SessionModel>(app.store(), Query{kSession, {}}.where(SessionModel::Key::isCurrent, false));
    });
}

QFuture<QList<GradeModel>> FirebaseConnect::getStudentGrades(const StudentModel &student)
{
    // Taken out before queuing, so the work holds one value and not a copy of the whole student.
    const QVariant studentId = textValue(student.id);
    return m_app->run([studentId](BackendApp &app) {
        return readAll<GradeModel>(app.store(), Query{kGrade, {}}.where(GradeModel::Key::student, studentId));
    });
}

QFuture<QList<TeacherModel>> FirebaseConnect::getTeachers()
{
    return m_app->run([](BackendApp &app) { return readAll<TeacherModel>(app.store(), Query{kTeacher, {}}); });
}

QFuture<QList<EventModel>> FirebaseConnect::getEvents()
{
    return m_app->run([](BackendApp &app) { return readAll<EventModel>(app.store(), Query{kEvent, {}}); });
}

QFuture<QList<ParentModel>> FirebaseConnect::getAllParents()
{
    return m_app->run([](BackendApp &app) { return readAll<ParentModel>(app.store(), Query{kParent, {}}); });
}

QFuture<QList<GroupModel>> FirebaseConnect::getGroups(const QString &level, const QString &sublevel)
{
    return m_app->run([level, sublevel](BackendApp &app) {
        // Groups belong to a session, so the current one is looked up first in the same job.
        // Without one the future fails, rather than giving an empty list.
        const QString sessionId = currentSessionId(app.store());
        return readAll<GroupModel>(app.store(), Query{kGroup, {}}
                                                    .where(GroupModel::Key::sessionId, sessionId)
                                                    .where(GroupModel::Key::level, level)
                                                    .where(GroupModel::Key::sublevel, sublevel));
    });
}

CollectionChanges *FirebaseConnect::watchChanges(QObject *owner, const QStringList &collections)
{
    auto *changes = new CollectionChanges(owner);
    changes->watch(*m_app, collections);
    return changes;
}

DocumentChanges *FirebaseConnect::watchDocuments(QObject *owner, const QString &collection)
{
    auto *changes = new DocumentChanges(owner);
    changes->watch(*m_app, collection);
    return changes;
}

RecordStream<StudentModel> *FirebaseConnect::getStudentsStream(QObject *owner)
{
    // The stream's callback keeps this decoder and calls it on every delivery, so it must be
    // copyable and callable on the worker thread.
    return openStream<StudentModel>(*m_app, kStudent, owner, ReusingRecordDecoder<StudentModel>());
}

} // namespace vantora
