#pragma once

#include "school_plan.h"

#include "core/services/firebase_connect.h"

namespace vantora::bench {

// The same reads through FirebaseConnect, as a screen makes them, waiting for each
// result. The stream read counts from opening the stream to its first delivery.
class ServiceReads
{
public:
    explicit ServiceReads(BackendApp &app) : m_connect(app) {}

    StudentsWithParents roster(const QString &groupId);
    QList<PaymentModel> sessionPayments(const QString &sessionId);
    QList<GradeModel> studentGrades(const QString &studentId);
    QList<ArchiveStudent> archiveStudents(const GroupModel &group);
    QList<GroupModel> currentGroups(const QString &level, const QString &sublevel);
    QList<ParentModel> allParents();
    // Throws BackendError when the stream fails or stays silent for a minute.
    QList<StudentModel> firstStudentsDelivery();

private:
    FirebaseConnect m_connect;
};

} // namespace vantora::bench
