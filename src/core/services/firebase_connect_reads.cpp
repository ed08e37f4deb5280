#include "core/services/firebase_connect.h"

#include "core/services/firebase_connect_store.h"

#include <QPointer>

namespace vantora {

using namespace firebase_connect_store;

namespace {

// Records stream deliveries on the app's thread, and only while the stream lives.
template<class Record>
RecordStream<Record> *openStream(BackendApp &app, const QString &collection, QObject *owner)
{
    auto *stream = new RecordStream<Record>(owner);
    QPointer<RecordStream<Record>> guard(stream);
    BackendApp *appPointer = &app;
    auto post = [appPointer, guard](auto apply) {
        QMetaObject::invokeMethod(appPointer, [guard, apply = std::move(apply)] {
            if (guard)
                apply(*guard);
        }, Qt::QueuedConnection);
    };
    auto onChange = [post](const QList<Document> &documents) {
        try {
            const QList<Record> records = recordsOf<Record>(documents);
            post([records](RecordStream<Record> &s) { s.deliver(records); });
        } catch (const BackendError &error) {
            post([message = error.message()](RecordStream<Record> &s) { s.fail(message); });
        }
    };
    auto onError = [post](const QString &message) {
        post([message](RecordStream<Record> &s) { s.fail(message); });
    };
    try {
        stream->setWatch(app.watch(collection, onChange, onError));
    } catch (const BackendError &error) {
        post([message = error.message()](RecordStream<Record> &s) { s.fail(message); });
    }
    return stream;
}

} // namespace

// ---- Single documents ----

QFuture<ParentModel> FirebaseConnect::getParent(const QString &id)
{
    // A missing parent reads as a record with every field absent, never as another one.
    return m_app->run([id](BackendApp &app) {
        return readOne<ParentModel>(app.store(), kParent, id).value_or(ParentModel{});
    });
}

QFuture<StudentModel> FirebaseConnect::getStudent(const QString &id)
{
    return m_app->run([id](BackendApp &app) {
        return readOne<StudentModel>(app.store(), kStudent, id).value_or(StudentModel{});
    });
}

QFuture<TeacherModel> FirebaseConnect::getTeacher(const QString &id)
{
    return m_app->run([id](BackendApp &app) {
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
    return m_app->run([](BackendApp &app) { return currentSessionId(app.store()); });
}

QFuture<TeacherModel> FirebaseConnect::getCurrentUser()
{
    return m_app->run([](BackendApp &app) {
        const std::optional<AuthUser> user = app.accounts().currentUser();
        if (!user)
            throw BackendError(QStringLiteral("Nobody is signed in."));
        const QList<TeacherModel> teachers =
            readAll<TeacherModel>(app.store(), Query{kTeacher, {}}.where(TeacherModel::Key::email, user->email));
        if (teachers.isEmpty())
            throw BackendError(QStringLiteral("The signed-in account %1 has no teacher record.").arg(user->email));
        return teachers.first();
    });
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
    const QVariant studentId = textValue(student.id);
    return m_app->run([studentId](BackendApp &app) {
        return readAll<GradeModel>(app.store(), Query{kGrade, {}}.where(GradeModel::Key::student, studentId));
    });
}

QFuture<QList<PaymentModel>> FirebaseConnect::getPayments()
{
    return m_app->run([](BackendApp &app) { return readAll<PaymentModel>(app.store(), Query{kPayment, {}}); });
}

QFuture<QList<PaymentModel>> FirebaseConnect::getSessionPayments(const QString &sessionId)
{
    return m_app->run([sessionId](BackendApp &app) {
        return readAll<PaymentModel>(app.store(), Query{kPayment, {}}.where(PaymentModel::Key::sessionId, sessionId));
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
        const QString sessionId = currentSessionId(app.store());
        return readAll<GroupModel>(app.store(), Query{kGroup, {}}
                                                    .where(GroupModel::Key::sessionId, sessionId)
                                                    .where(GroupModel::Key::level, level)
                                                    .where(GroupModel::Key::sublevel, sublevel));
    });
}

QFuture<QList<GroupModel>> FirebaseConnect::getGroupsBySession(const QString &sessionId, const QString &level,
                                                               const QString &sublevel)
{
    return m_app->run([sessionId, level, sublevel](BackendApp &app) {
        return readAll<GroupModel>(app.store(), Query{kGroup, {}}
                                                    .where(GroupModel::Key::level, level)
                                                    .where(GroupModel::Key::sessionId, sessionId)
                                                    .where(GroupModel::Key::sublevel, sublevel));
    });
}

QFuture<StudentsWithParents> FirebaseConnect::getSpecificStudents(const QString &groupId)
{
    return m_app->run([groupId](BackendApp &app) {
        StudentsWithParents result;
        result.students =
            readAll<StudentModel>(app.store(), Query{kStudent, {}}.where(StudentModel::Key::group, groupId));
        result.parents.reserve(result.students.size());
        for (const StudentModel &student : std::as_const(result.students)) {
            const QString studentName = student.id.value_or(QString());
            if (!student.parentId())
                throw BackendError(QStringLiteral("The student %1 has no parent.").arg(studentName));
            std::optional<ParentModel> parent = readOne<ParentModel>(app.store(), kParent, *student.parentId());
            if (!parent)
                throw BackendError(QStringLiteral("The parent %1 of the student %2 does not exist.")
                                       .arg(*student.parentId(), studentName));
            result.parents.append(*parent);
        }
        return result;
    });
}

QFuture<QList<ArchiveStudent>> FirebaseConnect::getArchiveStudents(const QString &groupName,
                                                                   const QString &sessionId,
                                                                   const QString &level,
                                                                   const QString &sublevel)
{
    return m_app->run([=](BackendApp &app) {
        QList<ArchiveStudent> result;
        const QList<Document> groups = app.store().query(Query{kGroup, {}}
                                                             .where(GroupModel::Key::sessionId, sessionId)
                                                             .where(GroupModel::Key::level, level)
                                                             .where(GroupModel::Key::sublevel, sublevel)
                                                             .where(GroupModel::Key::name, groupName));
        if (groups.isEmpty())
            return result;
        const QList<StudentModel> students = readAll<StudentModel>(
            app.store(), Query{kStudent, {}}.whereArrayContains(StudentModel::Key::oldGroups, groups.first().id));
        for (const StudentModel &student : students) {
            ParentModel parent;
            if (const OptionalText parentId = student.parentId())
                parent = readOne<ParentModel>(app.store(), kParent, *parentId).value_or(ParentModel{});
            result.append({student, parent});
        }
        return result;
    });
}

RecordStream<StudentModel> *FirebaseConnect::getStudentsStream(QObject *owner)
{
    return openStream<StudentModel>(*m_app, kStudent, owner);
}

RecordStream<PreRegistered> *FirebaseConnect::getPreRegisteredStream(QObject *owner)
{
    return openStream<PreRegistered>(*m_app, kPreRegistered, owner);
}

} // namespace vantora
