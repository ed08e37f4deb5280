#include "core/services/firebase_connect.h"

#include "core/services/firebase_connect_store.h"
#include "core/services/record_accounts.h"

namespace vantora {

using namespace firebase_connect_store;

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
    return m_app->run([collection, id, map](BackendApp &app) { record_accounts::addWithAccount(app, collection, id, map); });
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

QFuture<TeacherDeletion> FirebaseConnect::deleteTeacher(const QString &id)
{
    return m_app->run([id](BackendApp &app) { return record_accounts::deleteTeacher(app, id); });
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
    const QVariant id = map.value(EventModel::Key::id);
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

} // namespace vantora
