/*
 * Works out a term's debts in one pass over its stored records: groups first, then the students in
 * those groups, then payments summed per student. TermFees supplies the fee and reads the amounts,
 * and a last loop over the students compares the two sides. Payments are summed before that loop
 * because each student's total must be complete by then.
 */
#include "core/services/desk_outstanding.h"

#include "core/services/desk_reads.h"
#include "core/services/firebase_connect_store.h"
#include "core/services/term_fees.h"

namespace vantora::desk_reads {

using namespace firebase_connect_store;

Outstanding outstandingOf(DocumentStore &store, const SessionModel &term, const Money &money,
                          const std::function<void(const FieldReader &)> &eachPayment)
{
    Outstanding outstanding;
    outstanding.term = term;
    const QString termId = term.id.value_or(QString());
    QHash<QString, GroupModel> groups;
    QVariantList groupIds;
    for (const GroupModel &group :
         identifiedRecordsOf<GroupModel>(store.queryStored(Query{kGroup, {}}.where(GroupModel::Key::sessionId, termId)))) {
        groups.insert(*group.id, group);
        groupIds.append(*group.id);
    }
    QList<StudentModel> students;
    // whereIn takes a limited number of values, so groups go in batches: with a limit of 10, 25
    // groups would need three queries. A term without groups runs none.
    for (qsizetype first = 0; first < groupIds.size(); first += Query::MaxInValues)
        students += identifiedRecordsOf<StudentModel>(store.queryStored(
            Query{kStudent, {}}.whereIn(StudentModel::Key::group, groupIds.mid(first, Query::MaxInValues))));
    const TermFees fees(termId, feesOf(store, termId), money);
    // A term has tens of thousands of payments: each is added up from the fields the sums
    // need, taken from the stored bytes.
    struct Paid
    {
        qint64 sum = 0;
        int unreadable = 0;
    };
    QHash<QString, Paid> paid;
    for (const StoredDocument &stored : store.queryStored(Query{kPayment, {}}.where(PaymentModel::Key::sessionId, termId))) {
        const StoredFields storedFields(stored.bytes);
        const FieldReader fields(storedFields, kPayment, stored.id);
        // Creates a zero entry at a student's first payment. Payments naming no student gather
        // under the empty key.
        Paid &student = paid[fields.text(PaymentModel::Key::student).value_or(QString())];
        fees.addAmount(fields.text(PaymentModel::Key::amount), student.sum, student.unreadable);
        if (eachPayment)
            eachPayment(fields);
    }
    for (const StudentModel &student : std::as_const(students)) {
        const std::optional<GroupModel> group = fees.groupInTerm(student, groups);
        // Only listed students are looked up, so payments by others reach eachPayment but not
        // these totals.
        const Paid studentPaid = paid.value(*student.id);
        ++outstanding.children;
        outstanding.unreadablePayments += studentPaid.unreadable;
        outstanding.collected += studentPaid.sum;
        const std::optional<qint64> fee = group ? fees.feeOf(*group) : std::nullopt;
        if (!fee) {
            // What such a child paid is already in collected, while nothing is added to expected.
            ++outstanding.withoutFee;
            continue;
        }
        outstanding.expected += *fee;
        const qint64 owed = *fee - studentPaid.sum;
        // A credit does not lower what others owe: with fees of 500 each, payments of 600 and 200
        // leave 300 outstanding, although expected less collected is 200.
        if (owed <= 0)
            continue;
        outstanding.outstanding += owed;
        outstanding.rows.append({student, *group, ParentModel{}, *fee, studentPaid.sum, studentPaid.unreadable});
    }
    return outstanding;
}

} // namespace vantora::desk_reads
