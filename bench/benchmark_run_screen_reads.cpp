// The reads of single documents, small collections, pages and screenfuls that screens
// wait on, each beside the same read written by hand.
#include "benchmark_run.h"

#include "read_comparison.h"
#include "staff_messages.h"
#include "term_plan.h"

namespace vantora::bench {

namespace {

// The first `count` distinct non-empty texts of the records, in list order.
template<class Record, class Text>
QStringList firstDistinct(const QList<Record> &records, qsizetype count, Text text)
{
    // The limit is checked before a record is read, so a limit of 0 gives an empty list, and too
    // few distinct values give a shorter one: a, empty, a, b with a limit of 3 gives a, b. The
    // linear contains() suits lists of about a screenful.
    QStringList texts;
    for (const Record &record : records) {
        if (texts.size() == count)
            break;
        const QString value = text(record);
        if (!value.isEmpty() && !texts.contains(value))
            texts.append(value);
    }
    return texts;
}

// Puts a number of rows into the name of a measurement: getParents with 40 gives "getParents
// (40)".
QString numbered(const char *read, qsizetype count)
{
    return QStringLiteral("%1 (%2)").arg(QLatin1String(read)).arg(count);
}

} // namespace

// The ids and cursors that the reads need are worked out between the comparisons and not inside
// the timed lambdas, so that neither side's time includes finding them.
void BenchmarkRun::measureScreenReads(const Add &add)
{
    const SchoolFixture &f = m_fixture;
    auto settle = [this] { m_service.settle(); };
    // Generic so that each pair of lambdas keeps its own types and is handed to compareReads()
    // without being wrapped in a std::function here.
    auto compare = [&](const QString &name, int runs, bool fullCollection, auto service, auto hand) {
        add(compareReads(name, runs, fullCollection, service, hand, settle));
    };
    compare(QStringLiteral("getStudent (one student)"), Runs, false,
            [&] { return m_service.student(f.gradedStudentId); },
            [&] { return m_handDocuments.student(f.gradedStudentId); });
    compare(QStringLiteral("getParent (one parent)"), Runs, false, [&] { return m_service.parent(f.parentId); },
            [&] { return m_handDocuments.parent(f.parentId); });
    compare(QStringLiteral("getGroup (roster group)"), Runs, false, [&] { return m_service.group(f.rosterGroupId); },
            [&] { return m_handDocuments.group(f.rosterGroupId); });
    compare(QStringLiteral("getTeacher (roster group's teacher)"), Runs, false,
            [&] { return m_service.teacher(f.rosterTeacherId); },
            [&] { return m_handDocuments.teacher(f.rosterTeacherId); });
    compare(QStringLiteral("getCurrentSession"), Runs, false, [&] { return m_service.currentSession(); },
            [&] { return QString::fromUtf8(m_hand.currentSessionId()); });
    compare(QStringLiteral("getAdminEmails"), Runs, false, [&] { return m_service.adminEmails(); },
            [&] { return m_handDocuments.adminEmails(); });
    compare(QStringLiteral("getOldSessions (past sessions)"), Runs, false, [&] { return m_service.oldSessions(); },
            [&] { return m_handDocuments.pastSessions(); });
    const GroupModel &past = f.archiveGroup;
    // Unwrapped once for both sides; a field the group lacks becomes an empty string.
    const QString pastSession = past.sessionId.value_or(QString());
    const QString pastLevel = past.level.value_or(QString());
    const QString pastSublevel = past.sublevel.value_or(QString());
    compare(QStringLiteral("getGroupsBySession (past session, level, sub-level)"), Runs, false,
            [&] { return m_service.groupsBySession(pastSession, pastLevel, pastSublevel); },
            [&] { return m_handDocuments.groupsBySession(pastSession, pastLevel, pastSublevel); });
    compare(numbered("getTeachers", SchoolPlan::Teachers), Runs, true, [&] { return m_service.teachers(); },
            [&] { return m_handDocuments.teachers(); });
    compare(numbered("getEvents", SchoolPlan::Events), Runs, true, [&] { return m_service.events(); },
            [&] { return m_handDocuments.events(); });
    // The service read is given no address, so the hand read has to name the one whose messages it
    // wants.
    const QString staff = StaffMessages::email();
    compare(numbered("getMessages", SchoolPlan::Messages), LargeRuns, true, [&] { return m_service.messages(); },
            [&] { return m_handDocuments.messagesOf(staff); });

    // The screenfuls: the identifiers a list asks about first, taken from what it lists.
    const QStringList receivers = firstDistinct(m_handDocuments.messagesOf(staff), Screenful,
                                                [](const MessageModel &m) { return m.receiverId.value_or(QString()); });
    // The name carries the number of receivers found, which is below a screenful when too few
    // distinct ones turn up.
    compare(numbered("getParentLookups", receivers.size()), Runs, false,
            [&] { return m_service.parentLookups(receivers); },
            [&] { return m_handDocuments.parentLookups(receivers); });
    // An empty id as the cursor asks for the page from the start.
    compare(QStringLiteral("getPaymentsPage (first %1)").arg(PaymentsFirstPage), Runs, false,
            [&] { return m_service.paymentsPage(QString(), PaymentsFirstPage); },
            [&] { return m_handDocuments.paymentsPage(QString(), PaymentsFirstPage); });
    const QList<PaymentModel> firstPage = m_handDocuments.paymentsPage(QString(), PaymentsFirstPage);
    // The next page starts after the last id of the first. Had the first page been empty, this
    // would be empty too, which asks for the first page again.
    const QString afterFirstPage = firstPage.isEmpty() ? QString() : firstPage.last().id.value_or(QString());
    compare(QStringLiteral("getPaymentsPage (next %1)").arg(PaymentsPage), Runs, false,
            [&] { return m_service.paymentsPage(afterFirstPage, PaymentsPage); },
            [&] { return m_handDocuments.paymentsPage(afterFirstPage, PaymentsPage); });
    const QStringList payers = firstDistinct(firstPage, Screenful,
                                             [](const PaymentModel &p) { return p.student.value_or(QString()); });
    // Several payments by one student count once, so 100 payments from 80 students make this a
    // read of 80.
    compare(numbered("getStudentsByIds", payers.size()), Runs, false, [&] { return m_service.studentsByIds(payers); },
            [&] { return m_handDocuments.studentsByIds(payers); });

    // The pre-registrations page reads the parents of every card it lists.
    const QStringList pendingParents =
        firstDistinct(m_handDocuments.preRegistrations(), TermPlan::PreRegistrations,
                      [](const PendingPreRegistration &p) { return p.parentId().value_or(QString()); });
    // The limit is one parent for each planned pre-registration, so it cuts off nobody while the
    // store holds no more than planned. Cards that share a parent count once.
    compare(numbered("getParents", pendingParents.size()), Runs, false,
            [&] { return m_service.parents(pendingParents); },
            [&] { return m_handDocuments.parents(pendingParents); });
    // The stream's first delivery is set beside one plain read of the same records by hand.
    compare(numbered("getPreRegisteredStream first delivery", TermPlan::PreRegistrations), CollectionRuns, true,
            [&] { return m_service.firstPreRegistrationsDelivery(); },
            [&] { return m_handDocuments.preRegistrations(); });
}

} // namespace vantora::bench
