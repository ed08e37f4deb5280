/*
 * Brings the planned school into a server's database, or accepts the one already there. The
 * settings are checked first, then a single-document read decides the path: an empty database is
 * filled from the embedded store, any other has to match what SchoolPlan computes. Both refusals
 * are thrown before anything is copied.
 */
#include "server_school.h"

#include "school_plan.h"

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

} // namespace

void prepareServerSchool(const DeploymentSettings &embedded, const DeploymentSettings &serverSettings)
{
    if (serverSettings.backend != BackendKind::Server)
        throw BackendError(QStringLiteral("The settings given for the server choose the embedded backend"));
    BackendApp server(serverSettings);
    // One document is enough to tell an empty database from a used one, whatever its size.
    const bool empty = runNow(server, [](BackendApp &a) { return a.store().documentsAfter(QString(), 1).isEmpty(); });
    if (!empty) {
        if (!holdsTheSchool(server))
            throw BackendError(QStringLiteral("The server's database %1 holds another school; give an empty one")
                                   .arg(serverSettings.server.database));
        std::printf("Reusing the school already on the server (database %s)\n",
                    qPrintable(serverSettings.server.database));
        return;
    }
    std::printf("Copying the school to the server (database %s)\n", qPrintable(serverSettings.server.database));
    // Puts the line out before the long copy starts, even when stdout is buffered.
    std::fflush(stdout);
    // Opened just for a copy; reusing the server's school leaves the embedded store alone.
    BackendApp source(embedded);
    QElapsedTimer timer;
    timer.start();
    SchoolCopy(source, server).copy(false);
    std::printf("Copied in %.1f s\n", double(timer.elapsed()) / 1000.0);
}

} // namespace vantora::bench
