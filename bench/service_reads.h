#pragma once

#include "school_plan.h"

#include "core/services/firebase_connect.h"

namespace vantora::bench {

// The same reads through FirebaseConnect, as a screen makes them: each from the call
// until its result is back on this thread. The stream read counts from opening the
// stream to its first delivery.
class ServiceReads
{
public:
    explicit ServiceReads(BackendApp &app) : m_app(app), m_connect(app) {}

    // An operation that reads nothing: the cost of reaching the worker thread and back.
    int emptyRoundTrip();
    // Waits until the worker has finished what a read left behind (a watch frees its
    // snapshot after delivering it), so that it does not run into the next timing.
    void settle();

    StudentsWithParents roster(const QString &groupId);
    QList<PaymentModel> sessionPayments(const QString &sessionId);
    QSet<QString> paidStudents(const QString &sessionId, const QStringList &studentIds);
    QList<GradeModel> studentGrades(const QString &studentId);
    QList<ArchiveStudent> archiveStudents(const GroupModel &group);
    QList<GroupModel> currentGroups(const QString &level, const QString &sublevel);
    QList<ParentModel> allParents();
    // Throws BackendError when the stream fails or stays silent for a minute.
    QList<StudentModel> firstStudentsDelivery();

private:
    BackendApp &m_app;
    FirebaseConnect m_connect;
};

} // namespace vantora::bench
