#include "core/services/firebase_connect.h"

#include "core/backend/backend_error.h"
#include "core/backend/document_id.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/services/record_list.h"

#include <QPointer>

namespace vantora {

namespace {

const QString kStudent = StudentModel::collection();
const QString kParent = ParentModel::collection();
const QString kTeacher = TeacherModel::collection();
const QString kGroup = GroupModel::collection();
const QString kSession = SessionModel::collection();
const QString kGrade = GradeModel::collection();
const QString kPayment = PaymentModel::collection();
const QString kEvent = EventModel::collection();
const QString kPreRegistered = PreRegistered::collection();
const QString kAdmin = QStringLiteral("admin");

QString pathOf(const QString &collection, const QString &id)
{
    if (id.isEmpty())
        throw BackendError(QStringLiteral("A document of %1 needs an identifier.").arg(collection));
    return collection + QLatin1Char('/') + id;
}

template<class Record>
QList<Record> readAll(DocumentStore &store, const Query &query)
{
    return recordsOf<Record>(store.query(query));
}

template<class Record>
std::optional<Record> readOne(DocumentStore &store, const QString &collection, const QString &id)
{
    const std::optional<Document> document = store.get(pathOf(collection, id));
    if (!document)
        return std::nullopt;
    return Record::fromJson(document->data, document->id);
}

QString currentSessionId(DocumentStore &store)
{
    const QList<Document> current = store.query(Query{kSession, {}}.where(QStringLiteral("isCurrent"), true));
    if (current.isEmpty())
        throw BackendError(QStringLiteral("No session is current. Open a new session first."));
    return current.first().id;
}

QString emailOf(const DocumentData &map)
{
    const QVariant email = map.value(QStringLiteral("email"));
    if (valueKind(email) != ValueKind::Text)
        throw BackendError(QStringLiteral("The record has no e-mail address, so no account can be made for it."));
    return email.toString();
}

void deleteAccountOf(Accounts &accounts, const QString &email)
{
    if (const std::optional<AuthUser> user = accounts.findByEmail(email))
        accounts.deleteAccount(user->uid);
}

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

// ---- Accounts ----

QFuture<void> FirebaseConnect::signIn(const QString &email, const QString &password)
{
    return m_app->run([email, password](BackendApp &app) { app.accounts().signIn(email, password); });
}

QFuture<void> FirebaseConnect::signOut()
{
    return m_app->run([](BackendApp &app) { app.accounts().signOut(); });
}

QFuture<std::optional<AuthUser>> FirebaseConnect::currentUser()
{
    return m_app->run([](BackendApp &app) { return app.accounts().currentUser(); });
}

QFuture<void> FirebaseConnect::createAccount(const QString &email)
{
    return m_app->run([email](BackendApp &app) {
        const QString &password = app.settings().initialAccountPassword;
        if (password.isEmpty())
            throw BackendError(QStringLiteral("The initial account password is not set in the deployment "
                                              "settings, so no account can be created."));
        app.accounts().createAccount(email, password);
    });
}

QFuture<void> FirebaseConnect::deleteUser(const QString &email)
{
    return m_app->run([email](BackendApp &app) { deleteAccountOf(app.accounts(), email); });
}

QFuture<QStringList> FirebaseConnect::getAdminEmails()
{
    return m_app->run([](BackendApp &app) {
        QStringList emails;
        for (const Document &document : app.store().query(Query{kAdmin, {}})) {
            const QVariant email = document.data.value(QStringLiteral("email"));
            if (valueKind(email) == ValueKind::Text)
                emails.append(email.toString());
        }
        return emails;
    });
}

// ---- Identifiers and pictures ----

QString FirebaseConnect::newDocumentId()
{
    return vantora::newDocumentId();
}

QString FirebaseConnect::defaultPictureUrl() const
{
    return m_app->settings().defaultPictureUrl;
}

QString FirebaseConnect::placeholderPictureUrl() const
{
    return m_app->settings().placeholderPictureUrl;
}

QFuture<QString> FirebaseConnect::uploadPicture(const QString &localFile)
{
    const QString objectPath = date_text::pictureObjectPath(Clock::nowMicroseconds(), localFile);
    return m_app->run([objectPath, localFile](BackendApp &app) {
        app.storage().upload(objectPath, localFile);
        return app.storage().downloadUrl(objectPath);
    });
}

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
            readAll<TeacherModel>(app.store(), Query{kTeacher, {}}.where(QStringLiteral("email"), user->email));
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
        return readAll<SessionModel>(app.store(), Query{kSession, {}}.where(QStringLiteral("isCurrent"), false));
    });
}

QFuture<QList<GradeModel>> FirebaseConnect::getStudentGrades(const StudentModel &student)
{
    const QVariant studentId = textValue(student.id);
    return m_app->run([studentId](BackendApp &app) {
        return readAll<GradeModel>(app.store(), Query{kGrade, {}}.where(QStringLiteral("student"), studentId));
    });
}

QFuture<QList<PaymentModel>> FirebaseConnect::getPayments()
{
    return m_app->run([](BackendApp &app) { return readAll<PaymentModel>(app.store(), Query{kPayment, {}}); });
}

QFuture<QList<PaymentModel>> FirebaseConnect::getSessionPayments(const QString &sessionId)
{
    return m_app->run([sessionId](BackendApp &app) {
        return readAll<PaymentModel>(app.store(), Query{kPayment, {}}.where(QStringLiteral("sessionId"), sessionId));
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
                                                    .where(QStringLiteral("sessionId"), sessionId)
                                                    .where(QStringLiteral("level"), level)
                                                    .where(QStringLiteral("sublevel"), sublevel));
    });
}

QFuture<QList<GroupModel>> FirebaseConnect::getGroupsBySession(const QString &sessionId, const QString &level,
                                                               const QString &sublevel)
{
    return m_app->run([sessionId, level, sublevel](BackendApp &app) {
        return readAll<GroupModel>(app.store(), Query{kGroup, {}}
                                                    .where(QStringLiteral("level"), level)
                                                    .where(QStringLiteral("sessionId"), sessionId)
                                                    .where(QStringLiteral("sublevel"), sublevel));
    });
}

QFuture<StudentsWithParents> FirebaseConnect::getSpecificStudents(const QString &groupId)
{
    return m_app->run([groupId](BackendApp &app) {
        StudentsWithParents result;
        result.students =
            readAll<StudentModel>(app.store(), Query{kStudent, {}}.where(QStringLiteral("group"), groupId));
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
                                                             .where(QStringLiteral("sessionId"), sessionId)
                                                             .where(QStringLiteral("level"), level)
                                                             .where(QStringLiteral("sublevel"), sublevel)
                                                             .where(QStringLiteral("name"), groupName));
        if (groups.isEmpty())
            return result;
        const QList<StudentModel> students = readAll<StudentModel>(
            app.store(), Query{kStudent, {}}.whereArrayContains(QStringLiteral("oldGroups"), groups.first().id));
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

// ---- Writes ----

namespace {
auto setter(const QString &collection, const QString &id, const DocumentData &map)
{
    return [path = pathOf(collection, id), map](BackendApp &app) { app.store().set(path, map); };
}
auto updater(const QString &collection, const QString &id, const DocumentData &map)
{
    return [path = pathOf(collection, id), map](BackendApp &app) { app.store().update(path, map); };
}
auto remover(const QString &collection, const QString &id)
{
    return [path = pathOf(collection, id)](BackendApp &app) { app.store().remove(path); };
}

// Runs a write whose path is built from caller input: a bad identifier fails the
// future rather than throwing at the caller.
template<class MakeWork>
QFuture<void> runWrite(BackendApp &app, MakeWork makeWork)
{
    return app.run([makeWork](BackendApp &a) { makeWork()(a); });
}
} // namespace

QFuture<void> FirebaseConnect::addStudent(const QString &id, const DocumentData &map)
{
    return runWrite(*m_app, [=] { return setter(kStudent, id, map); });
}

QFuture<void> FirebaseConnect::updateStudent(const QString &id, const DocumentData &map)
{
    return runWrite(*m_app, [=] { return updater(kStudent, id, map); });
}

QFuture<void> FirebaseConnect::deleteStudent(const QString &id)
{
    return runWrite(*m_app, [=] { return remover(kStudent, id); });
}

QFuture<void> FirebaseConnect::addWithAccount(const QString &collection, const QString &id, const DocumentData &map)
{
    return m_app->run([collection, id, map](BackendApp &app) {
        const QString path = pathOf(collection, id);
        const QString email = emailOf(map);
        const QString &password = app.settings().initialAccountPassword;
        if (password.isEmpty())
            throw BackendError(QStringLiteral("The initial account password is not set in the deployment "
                                              "settings, so no account can be created."));
        const AuthUser user = app.accounts().createAccount(email, password);
        try {
            app.store().set(path, map);
        } catch (...) {
            // Without its document the account would block a second attempt.
            app.accounts().deleteAccount(user.uid);
            throw;
        }
    });
}

QFuture<void> FirebaseConnect::addParent(const QString &id, const DocumentData &map)
{
    return addWithAccount(kParent, id, map);
}

QFuture<void> FirebaseConnect::updateParent(const QString &id, const DocumentData &map)
{
    return runWrite(*m_app, [=] { return updater(kParent, id, map); });
}

QFuture<void> FirebaseConnect::addTeacher(const QString &id, const DocumentData &map)
{
    return addWithAccount(kTeacher, id, map);
}

QFuture<void> FirebaseConnect::updateTeacher(const QString &id, const DocumentData &map)
{
    return runWrite(*m_app, [=] { return updater(kTeacher, id, map); });
}

QFuture<void> FirebaseConnect::deleteTeacher(const QString &id)
{
    return m_app->run([id](BackendApp &app) {
        const std::optional<TeacherModel> teacher = readOne<TeacherModel>(app.store(), kTeacher, id);
        if (!teacher)
            throw BackendError(QStringLiteral("The teacher %1 does not exist.").arg(id));
        if (!teacher->email)
            throw BackendError(QStringLiteral("The teacher %1 has no e-mail address, so the account "
                                              "cannot be found.").arg(id));
        deleteAccountOf(app.accounts(), *teacher->email);
        app.store().remove(pathOf(kTeacher, id));
    });
}

QFuture<void> FirebaseConnect::addGroup(const QString &id, const DocumentData &map)
{
    return runWrite(*m_app, [=] { return setter(kGroup, id, map); });
}

QFuture<void> FirebaseConnect::updateGroup(const QString &id, const DocumentData &map)
{
    return runWrite(*m_app, [=] { return updater(kGroup, id, map); });
}

QFuture<void> FirebaseConnect::addSession(const QString &id, const DocumentData &map)
{
    return runWrite(*m_app, [=] { return setter(kSession, id, map); });
}

QFuture<void> FirebaseConnect::updateSession(const QString &id, const DocumentData &map)
{
    return runWrite(*m_app, [=] { return updater(kSession, id, map); });
}

QFuture<void> FirebaseConnect::openSession(const QString &id, const DocumentData &map)
{
    return m_app->run([id, map](BackendApp &app) {
        WriteBatch batch;
        for (const Document &session : app.store().query(Query{kSession, {}}))
            batch.update(session.path, {{QStringLiteral("isCurrent"), false}});
        batch.set(pathOf(kSession, id), map);
        app.store().commit(batch);
    });
}

QFuture<void> FirebaseConnect::addGrade(const QString &id, const GradeModel &grade)
{
    return runWrite(*m_app, [=] { return setter(kGrade, id, grade.toJson()); });
}

QFuture<void> FirebaseConnect::addPayment(const QString &id, const DocumentData &map)
{
    return runWrite(*m_app, [=] { return setter(kPayment, id, map); });
}

QFuture<void> FirebaseConnect::addEvent(const DocumentData &map)
{
    const QVariant id = map.value(QStringLiteral("id"));
    return runWrite(*m_app, [=] {
        if (valueKind(id) != ValueKind::Text)
            throw BackendError(QStringLiteral("The event has no identifier."));
        return setter(kEvent, id.toString(), map);
    });
}

QFuture<void> FirebaseConnect::updateEvent(const QString &id, const DocumentData &map)
{
    return runWrite(*m_app, [=] { return updater(kEvent, id, map); });
}

QFuture<void> FirebaseConnect::deletePreRegistered(const QString &id)
{
    return runWrite(*m_app, [=] { return remover(kPreRegistered, id); });
}

QFuture<void> FirebaseConnect::admitPreRegistered(const PreRegistered &preRegistered)
{
    const DocumentData map = preRegistered.toJson();
    const QString id = preRegistered.id.value_or(QString());
    return m_app->run([map, id](BackendApp &app) {
        WriteBatch batch;
        batch.set(pathOf(kStudent, id), map);
        batch.remove(pathOf(kPreRegistered, id));
        app.store().commit(batch);
    });
}

} // namespace vantora
