#include "server_school.h"

#include "school_plan.h"
#include "staff_messages.h"

#include "core/backend/account_token.h"

#include "core/backend/backend_error.h"
#include "core/backend/run_now.h"
#include "core/backend/school_copy.h"

#include <QElapsedTimer>

#include <cstdio>

namespace vantora::bench {

namespace {

// The students as planned, few enough to read at once: what the census checks of a file.
bool holdsTheSchool(BackendApp &server)
{
    const QList<Document> students =
        runNow(server, [](BackendApp &a) { return a.store().query(Query{StudentModel::collection(), {}}); });
    // One student too many or too few is enough to refuse, so a copy that stopped partway through
    // the students is not reused.
    if (students.size() != SchoolPlan::Students)
        return false;
    // Samples the first student, number 1000 and the last, 49999. The stored data goes through
    // StudentModel before the comparison, so both sides are in the form the model writes.
    for (const int index : {0, 1000, SchoolPlan::Students - 1}) {
        const StudentModel planned = SchoolPlan::student(index);
        const auto found = std::find_if(students.cbegin(), students.cend(),
                                        [&planned](const Document &d) { return d.id == planned.id; });
        if (found == students.cend() || StudentModel::fromJson(found->data).toJson() != planned.toJson())
            return false;
    }
    return true;
}

// Remembered sign-ins stay on the machine they were made on, and a copy moves none: the
// office signs in on the server for the server settings' profile, with a new password
// nobody needs (given as the owner: the server lets only it set another's password).
void signInTheOffice(BackendApp &server)
{
    runNow(server, [](BackendApp &a) {
        if (a.accounts().currentUser())
            return;
        const std::optional<AuthUser> office = a.accounts().findByEmail(StaffMessages::email());
        if (!office)
            throw BackendError(QStringLiteral("The school on the server has no account %1").arg(StaffMessages::email()));
        const QString password = QString::fromLatin1(SignInToken::generate().toBase64());
        a.accounts().setPassword(office->uid, password);
        a.accounts().signIn(office->email, password);
    });
}

} // namespace

void prepareServerSchool(const DeploymentSettings &embedded, const DeploymentSettings &serverSettings)
{
    if (serverSettings.backend != BackendKind::Server)
        throw BackendError(QStringLiteral("The settings given for the server choose the embedded backend"));
    BackendApp server(serverSettings);
    const bool empty = runNow(server, [](BackendApp &a) { return a.store().documentsAfter(QString(), 1).isEmpty(); });
    if (!empty) {
        if (!holdsTheSchool(server))
            throw BackendError(QStringLiteral("The server's database %1 holds another school; give an empty one")
                                   .arg(serverSettings.server.database));
        std::printf("Reusing the school already on the server (database %s)\n",
                    qPrintable(serverSettings.server.database));
        signInTheOffice(server);
        return;
    }
    std::printf("Copying the school to the server (database %s)\n", qPrintable(serverSettings.server.database));
    std::fflush(stdout);
    BackendApp source(embedded);
    QElapsedTimer timer;
    timer.start();
    SchoolCopy(source, server).copy(false);
    std::printf("Copied in %.1f s\n", double(timer.elapsed()) / 1000.0);
    signInTheOffice(server);
}

} // namespace vantora::bench
