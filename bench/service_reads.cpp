#include "service_reads.h"

#include "core/backend/backend_error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace vantora::bench {

namespace {

template<class Result>
Result waitFor(QFuture<Result> future)
{
    future.waitForFinished();
    return future.result(); // rethrows the operation's BackendError
}

} // namespace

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
    return waitFor(m_connect.getArchiveStudents(group.name.value_or(QString()), group.sessionId.value_or(QString()),
                                                group.level.value_or(QString()), group.sublevel.value_or(QString())));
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
    const QDeadlineTimer deadline(60000);
    while (!stream->hasData() && stream->error().isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!stream->error().isEmpty())
        throw BackendError(stream->error());
    if (!stream->hasData())
        throw BackendError(QStringLiteral("The students stream delivered nothing within a minute"));
    return stream->latest();
}

} // namespace vantora::bench
