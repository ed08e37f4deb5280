/*
 * Turns the asynchronous reads of the service classes into plain calls that a benchmark can time.
 * Most methods start a read and hand its future to waitFor(); the two stream reads pump this
 * thread's events until the first delivery instead. They all go through the one app given to the
 * constructor, whose worker runs its operations in order, and settle() relies on that order to let
 * earlier work finish.
 */
#include "service_reads.h"

#include "wait_for.h"

#include "core/backend/backend_error.h"
#include "core/backend/search_index_fields.h"
#include "core/services/search_matcher.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFutureWatcher>

namespace vantora::bench {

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

QSet<QString> ServiceReads::paidStudents(const QString &sessionId, const QStringList &studentIds)
{
    return waitFor(m_connect.getPaidStudents(sessionId, studentIds));
}

QList<GradeModel> ServiceReads::studentGrades(const QString &studentId)
{
    // Only the id is filled in, so the grades are looked up with a student whose other fields are
    // unset.
    StudentModel student;
    student.id = studentId;
    return waitFor(m_connect.getStudentGrades(student));
}

QList<ArchiveStudent> ServiceReads::archiveStudents(const GroupModel &group)
{
    // A group without an id is asked for with an empty string rather than refused here.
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

// Reduces a live stream to one value: waits until the stream reports an update or a failure, then
// returns its latest records. Throws BackendError when the stream holds an error or has no data.
template<class Record>
QList<Record> ServiceReads::firstDelivery(RecordStream<Record> *stream, QObject &owner)
{
    // Deliveries are queued to this thread, so none can arrive before these connections.
    bool answered = false;
    // Either signal ends the wait, and the stream itself is asked afterwards which it was. Both
    // lambdas write to a local of this call, so the caller must destroy owner before events are
    // processed again.
    QObject::connect(stream, &LiveStream::updated, &owner, [&answered] { answered = true; });
    QObject::connect(stream, &LiveStream::failed, &owner, [&answered] { answered = true; });
    const QDeadlineTimer deadline(60000);
    while (!answered && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The error is looked at before the data, so a stream that has both throws instead of
    // returning records.
    if (!stream->error().isEmpty())
        throw BackendError(stream->error());
    if (!stream->hasData())
        throw BackendError(QStringLiteral("The stream delivered nothing within a minute"));
    return stream->latest();
}

QList<StudentModel> ServiceReads::firstStudentsDelivery()
{
    // Serves as the stream's owner and as the receiver in firstDelivery(). Its end at the closing
    // brace cuts the connections, so a later delivery cannot reach the finished wait; the records
    // are already in the return value by then.
    QObject owner;
    return firstDelivery(m_connect.getStudentsStream(&owner), owner);
}

QList<PendingPreRegistration> ServiceReads::firstPreRegistrationsDelivery()
{
    // Local for the same reason as in firstStudentsDelivery(): the connections must not outlast
    // this call.
    QObject owner;
    return firstDelivery(m_connect.getPreRegisteredStream(&owner), owner);
}

StudentModel ServiceReads::student(const QString &id) { return waitFor(m_connect.getStudent(id)); }
ParentModel ServiceReads::parent(const QString &id) { return waitFor(m_connect.getParent(id)); }
GroupModel ServiceReads::group(const QString &id) { return waitFor(m_connect.getGroup(id)); }
TeacherModel ServiceReads::teacher(const QString &id) { return waitFor(m_connect.getTeacher(id)); }
QString ServiceReads::currentSession() { return waitFor(m_connect.getCurrentSession()); }
QStringList ServiceReads::searchLookup(const QString &text, int perKind)
{
    // The operation runs on the worker thread, so it takes its own copies of text and perKind. The
    // store is used only inside it, and just the list of paths comes back.
    return waitFor(m_app.run([text, perKind](BackendApp &app) {
        DocumentStore &store = app.store();
        // The text is parsed once, and the same matcher then ranks each kind in turn. The paths
        // are therefore grouped by kind, with the ranking kept inside a group, and are not one
        // overall ranking.
        SearchMatcher matcher(store, SearchTerm::parse(text));
        QStringList paths;
        const auto add = [&](const QString &collection, const QList<SearchTerm> &required) {
            for (const SearchRanked &hit : matcher.find(collection, required, perKind))
                paths.append(collection + QLatin1Char('/') + hit.id);
        };
        // Students, parents and teachers are searched without a required term; only groups are
        // narrowed further, to a session.
        add(StudentModel::collection(), {});
        add(ParentModel::collection(), {});
        add(TeacherModel::collection(), {});
        // Groups must carry the tag of the current session. Without a current session they are
        // left out entirely, since an empty list of required terms would let in groups of every
        // session. Should several be marked current, the first one returned is used.
        const QList<Document> current =
            store.query(Query{SessionModel::collection(), {}}.where(SessionModel::Key::isCurrent, true));
        if (!current.isEmpty())
            add(GroupModel::collection(),
                {SearchTerm{SearchTerm::Kind::Tag, SearchIndexFields::sessionTag(current.first().id), {}}});
        return paths;
    }));
}

SearchResults ServiceReads::search(const QString &text, int perKind)
{
    // Takes the same text and perKind as searchLookup() but asks through the service, so the
    // caller gets SearchResults instead of paths.
    return waitFor(m_connect.search(text, perKind));
}

QStringList ServiceReads::adminEmails() { return waitFor(m_connect.getAdminEmails()); }
QList<TeacherModel> ServiceReads::teachers() { return waitFor(m_connect.getTeachers()); }
QList<SessionModel> ServiceReads::oldSessions() { return waitFor(m_connect.getOldSessions()); }
QList<EventModel> ServiceReads::events() { return waitFor(m_connect.getEvents()); }
QList<MessageModel> ServiceReads::messages() { return waitFor(m_messages.getMessages()); }

QList<GroupModel> ServiceReads::groupsBySession(const QString &sessionId, const QString &level,
                                                const QString &sublevel)
{
    return waitFor(m_connect.getGroupsBySession(sessionId, level, sublevel));
}

QList<ParentLookup> ServiceReads::parentLookups(const QStringList &ids)
{
    return waitFor(m_connect.getParentLookups(ids));
}

QList<PaymentModel> ServiceReads::paymentsPage(const QString &afterId, int limit)
{
    return waitFor(m_connect.getPaymentsPage(afterId, limit));
}

QList<StudentModel> ServiceReads::studentsByIds(const QStringList &ids)
{
    return waitFor(m_connect.getStudentsByIds(ids));
}

QHash<QString, ParentModel> ServiceReads::parents(const QStringList &ids)
{
    return waitFor(m_connect.getParents(ids));
}

} // namespace vantora::bench
