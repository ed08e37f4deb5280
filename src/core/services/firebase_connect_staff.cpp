/*
 * Runs the teacher and administrator operations as jobs on the backend's worker. Those that also
 * concern a sign-in account go through record_accounts, while updateTeacher goes straight to the
 * document store.
 */
#include "core/services/firebase_connect.h"

#include "core/services/firebase_connect_store.h"
#include "core/services/record_accounts.h"

namespace vantora {

using namespace firebase_connect_store;

QFuture<void> FirebaseConnect::addTeacher(const QString &id, const DocumentData &map)
{
    return m_app->run([id, map](BackendApp &app) { record_accounts::addWithAccount(app, kTeacher, id, map); });
}

QFuture<void> FirebaseConnect::updateTeacher(const QString &id, const DocumentData &map)
{
    // Writes the document only; deleteTeacher looks for the account by its tie to the document
    // first.
    return runWrite(*m_app, [=] { return updater(kTeacher, id, map); });
}

QFuture<TeacherDeletion> FirebaseConnect::deleteTeacher(const QString &id)
{
    return m_app->run([id](BackendApp &app) { return record_accounts::deleteTeacher(app, id); });
}

QFuture<bool> FirebaseConnect::addAdministrator(const QString &email, const QString &password)
{
    return m_app->run([email, password](BackendApp &app) { return record_accounts::addAdministrator(app, email, password); });
}

} // namespace vantora
