#include "service_reads.h"

#include "core/backend/backend_error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFutureWatcher>

namespace vantora::bench {

namespace {

// Waits as a screen does, in the event loop until the result arrives: QFuture's own
// waitForFinished() would run an operation still queued on this thread instead of the worker.
template<class Result>
Result waitFor(QFuture<Result> future)
{
    QFutureWatcher<Result> watcher;
    watcher.setFuture(future);
    while (!watcher.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return future.result(); // rethrows the operation's BackendError
}

} // namespace

int ServiceReads::emptyRoundTrip()
{
    return waitFor(m_app.run([](BackendApp &) { return 0; }));
}

void ServiceReads::settle()
{
    // The worker runs its operations in order: once this one is done, so is everything before.
    // (BackendApp::waitForIdle() would end the worker thread as well.)
    emptyRoundTrip();
}

StudentsWithParents ServiceReads::roster(const QString &groupId)
{
    return waitFor(m_connect.getSpecificStudents(groupId));
}

QList<PaymentModel> ServiceReads::sessionPayments(const QString &sessionId)
{
    return waitFor(m_connect.getSessionPayments(sessionId));
}

QList<GradeModel> ServiceReads::studentGrades(const QString &studentId)
{
    StudentModel student;
    student.id = studentId;
    return waitFor(m_connect.getStudentGrades(student));
}

QList<ArchiveStudent> ServiceReads::archiveStudents(const GroupModel &group)
{
    return waitFor(m_connect.getArchiveStudents(group.id.value_or(QString())));
}

QList<GroupModel> ServiceReads::currentGroups(const QString &level, const QString &sublevel)
{
    return waitFor(m_connect.getGroups(level, sublevel));
}

QList<ParentModel> ServiceReads::allParents()
{
    return waitFor(m_connect.getAllParents());
}

QList<StudentModel> ServiceReads::firstStudentsDelivery()
{
    QObject owner;
    RecordStream<StudentModel> *stream = m_connect.getStudentsStream(&owner);
    // Deliveries are queued to this thread, so none can arrive before these connections.
    bool answered = false;
    QObject::connect(stream, &LiveStream::updated, &owner, [&answered] { answered = true; });
    QObject::connect(stream, &LiveStream::failed, &owner, [&answered] { answered = true; });
    const QDeadlineTimer deadline(60000);
    while (!answered && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!stream->error().isEmpty())
        throw BackendError(stream->error());
    if (!stream->hasData())
        throw BackendError(QStringLiteral("The students stream delivered nothing within a minute"));
    return stream->latest();
}

} // namespace vantora::bench
