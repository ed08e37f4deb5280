#pragma once

#include "school_plan.h"

#include "core/services/firebase_connect.h"
#include "core/services/firebase_messages.h"

namespace vantora::bench {

// The same reads through FirebaseConnect, as a screen makes them: each from the call
// until its result is back on this thread. A stream read counts from opening the
// stream to its first delivery.
class ServiceReads
{
public:
    explicit ServiceReads(BackendApp &app) : m_app(app), m_connect(app), m_messages(app) {}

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
    QList<PendingPreRegistration> firstPreRegistrationsDelivery();

    StudentModel student(const QString &id);
    ParentModel parent(const QString &id);
    GroupModel group(const QString &id);
    TeacherModel teacher(const QString &id);
    QString currentSession();
    // The paths of what the search's lookups rank first, `perKind` of each kind, without
    // reading the records; and the whole search as the shell's field asks for it.
    QStringList searchLookup(const QString &text, int perKind);
    SearchResults search(const QString &text, int perKind);
    QStringList adminEmails();
    QList<TeacherModel> teachers();
    QList<SessionModel> oldSessions();
    QList<GroupModel> groupsBySession(const QString &sessionId, const QString &level, const QString &sublevel);
    QList<EventModel> events();
    // The signed-in account's messages.
    QList<MessageModel> messages();
    QList<ParentLookup> parentLookups(const QStringList &ids);
    QList<PaymentModel> paymentsPage(const QString &afterId, int limit);
    QList<StudentModel> studentsByIds(const QStringList &ids);
    QHash<QString, ParentModel> parents(const QStringList &ids);

private:
    template<class Record>
    QList<Record> firstDelivery(RecordStream<Record> *stream, QObject &owner);

    BackendApp &m_app;
    FirebaseConnect m_connect;
    FirebaseMessages m_messages;
};

} // namespace vantora::bench
