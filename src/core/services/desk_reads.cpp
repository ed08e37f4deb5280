/*
 * Wraps the queries the front desk's operations share, each returning model records instead of
 * stored documents. Nothing is cached: every call reads the store again. Long identifier lists are
 * split to fit a query's limit, and sorting is done here, after the read.
 */
#include "core/services/desk_reads.h"

#include "core/services/firebase_connect_store.h"
#include "core/services/term_fees.h"

#include <algorithm>

namespace vantora::desk_reads {

using namespace firebase_connect_store;

namespace {
const QString kFee = FeeModel::collection();

// The name a list of people is sorted by.
QString sortName(const StudentModel &student)
{
    // Given name first, then family name; a missing one counts as empty.
    return student.name.value_or(QString()) + QLatin1Char(' ') + student.familyName.value_or(QString());
}
} // namespace

QList<FeeModel> feesOf(DocumentStore &store, const QString &sessionId)
{
    return identifiedRecordsOf<FeeModel>(store.queryStored(Query{kFee, {}}.where(FeeModel::Key::sessionId, sessionId)));
}

QList<StudentModel> childrenOf(DocumentStore &store, const QString &parentId)
{
    // The parent is matched as a document reference built from its path, not as the bare
    // identifier.
    const Query query = Query{kStudent, {}}.where(
        StudentModel::Key::parent, QVariant::fromValue(DocumentReference{pathOf(kParent, parentId)}));
    QList<StudentModel> children = identifiedRecordsOf<StudentModel>(store.queryStored(query));
    std::sort(children.begin(), children.end(), [](const StudentModel &a, const StudentModel &b) {
        return QString::localeAwareCompare(sortName(a), sortName(b)) < 0;
    });
    return children;
}

QHash<QString, GroupModel> groupsOf(DocumentStore &store, const QList<StudentModel> &students)
{
    QStringList ids;
    for (const StudentModel &student : students)
        ids += TermFees::groupsOf(student);
    // Classmates share groups, so each is fetched once.
    ids.removeDuplicates();
    QHash<QString, GroupModel> groups;
    const QList<StoredDocument> stored = store.getAllStored(kGroup, ids);
    const QList<GroupModel> records = identifiedRecordsOf<GroupModel>(stored);
    // A group without a record is simply absent from the result, so callers must allow for a
    // failed lookup.
    for (const GroupModel &group : records)
        groups.insert(*group.id, group);
    return groups;
}

QList<PaymentModel> paymentsOf(DocumentStore &store, const QStringList &studentIds)
{
    QList<PaymentModel> payments;
    // Each batch is a separate query and results are not compared, so an identifier repeated in
    // two batches would bring its payments twice. Pass distinct ones; an empty list reads nothing.
    for (qsizetype first = 0; first < studentIds.size(); first += Query::MaxInValues) {
        QVariantList ids;
        for (const QString &id : studentIds.mid(first, Query::MaxInValues))
            ids.append(id);
        payments += identifiedRecordsOf<PaymentModel>(
            store.queryStored(Query{kPayment, {}}.whereIn(PaymentModel::Key::student, ids)));
    }
    return payments;
}

SessionModel termOf(DocumentStore &store, const QString &sessionId)
{
    const QString id = sessionId.isEmpty() ? currentSessionId(store) : sessionId;
    const std::optional<SessionModel> term = readOne<SessionModel>(store, kSession, id);
    if (!term)
        throw BackendError(QStringLiteral("The term %1 is not stored.").arg(id));
    SessionModel found = *term;
    // Sets the identifier that was looked up, so callers can rely on the term having one.
    found.id = id;
    return found;
}

QList<SessionModel> sessionsNewestFirst(DocumentStore &store)
{
    QList<SessionModel> sessions = identifiedRecordsOf<SessionModel>(store.queryStored(Query{kSession, {}}));
    // Dates are compared as text, which follows time for year-first forms such as "2024-09-01".
    // Sessions without a date come last, and equal dates keep the order they were read in.
    std::stable_sort(sessions.begin(), sessions.end(), [](const SessionModel &a, const SessionModel &b) {
        return a.startDate.value_or(QString()) > b.startDate.value_or(QString());
    });
    return sessions;
}

} // namespace vantora::desk_reads
