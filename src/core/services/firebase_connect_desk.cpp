/*
 * Answers the front desk's reads: a term's fees, the fees page, a family's account, one receipt,
 * and who still owes. Apart from money(), each operation is one lambda on the worker that collects
 * records through shared read helpers and leaves the sums to TermFees or outstandingOf. An empty
 * session identifier stands for the current term.
 */
#include "core/services/firebase_connect.h"

#include "core/services/desk_outstanding.h"
#include "core/services/desk_reads.h"
#include "core/services/firebase_connect_store.h"
#include "core/services/term_fees.h"

#include <algorithm>
#include <tuple>

namespace vantora {

using namespace firebase_connect_store;
using namespace desk_reads;

namespace {

const QString kReceipt = ReceiptModel::collection();

// Newest first. A receipt without recordedAt is compared as a null QDateTime, which is less than
// any valid one, so it ends up last; receipts with equal times keep the order in which the store
// gave them.
QList<ReceiptModel> receiptsOf(DocumentStore &store, const QString &parentId)
{
    QList<ReceiptModel> receipts;
    for (const Document &document : store.query(Query{kReceipt, {}}.where(ReceiptModel::Key::parent, parentId))) {
        ReceiptModel receipt = ReceiptModel::fromJson(document.data, document.id);
        receipt.id = document.id;
        receipts.append(receipt);
    }
    std::stable_sort(receipts.begin(), receipts.end(), [](const ReceiptModel &a, const ReceiptModel &b) {
        return a.recordedAt.value_or(QDateTime()) > b.recordedAt.value_or(QDateTime());
    });
    return receipts;
}

// The terms a family can look at: those a child was in a group of or paid in, and the
// current one.
QList<SessionModel> termsOfFamily(DocumentStore &store, const QHash<QString, GroupModel> &groups,
                                  const QList<PaymentModel> &payments)
{
    QSet<QString> ids;
    for (const GroupModel &group : groups)
        ids.insert(group.sessionId.value_or(QString()));
    for (const PaymentModel &payment : payments)
        ids.insert(payment.sessionId.value_or(QString()));
    QList<SessionModel> terms;
    // Walking the sorted sessions, not the set of identifiers, keeps the newest term first and
    // lists a term once however many groups and payments name it.
    for (const SessionModel &session : sessionsNewestFirst(store)) {
        if (ids.contains(session.id.value_or(QString())) || session.isCurrent.value_or(false))
            terms.append(session);
    }
    return terms;
}

} // namespace

Money FirebaseConnect::money() const
{
    return m_app->settings().money();
}

QFuture<QList<FeeModel>> FirebaseConnect::getFees(const QString &sessionId)
{
    return m_app->run([sessionId](BackendApp &app) {
        return feesOf(app.store(), sessionId.isEmpty() ? currentSessionId(app.store()) : sessionId);
    });
}

QFuture<FeeSchedule> FirebaseConnect::getFeeSchedule()
{
    return m_app->run([](BackendApp &app) {
        DocumentStore &store = app.store();
        FeeSchedule schedule;
        // The steps below dereference term.id, so they count on termOf to return a term that has
        // one.
        schedule.term = termOf(store, QString());
        schedule.fees = feesOf(store, *schedule.term.id);
        schedule.groups = identifiedRecordsOf<GroupModel>(
            store.queryStored(Query{kGroup, {}}.where(GroupModel::Key::sessionId, *schedule.term.id)));
        // Level, sub-level and name are compared in that order as plain text, so "Group 10" comes
        // before "Group 2". An absent field counts as empty and sorts first.
        std::sort(schedule.groups.begin(), schedule.groups.end(), [](const GroupModel &a, const GroupModel &b) {
            const auto key = [](const GroupModel &g) {
                return std::make_tuple(g.level.value_or(QString()), g.sublevel.value_or(QString()), g.name.value_or(QString()));
            };
            return key(a) < key(b);
        });
        const QList<SessionModel> sessions = sessionsNewestFirst(store);
        // True only when the current term is the newest of at least two. With a single session, or
        // with a newer one than the current, it stays false.
        schedule.hasTermBefore = sessions.size() > 1 && sessions.first().id == schedule.term.id;
        return schedule;
    });
}

QFuture<FamilyAccount> FirebaseConnect::getFamilyAccount(const QString &parentId, const QString &sessionId)
{
    return m_app->run([parentId, sessionId](BackendApp &app) {
        DocumentStore &store = app.store();
        FamilyAccount account;
        account.parent = readOne<ParentModel>(store, kParent, parentId).value_or(ParentModel{});
        // A family that is not stored is recognised by its absent id, so this test has to come
        // before the identifier is filled in below.
        if (!account.parent.id)
            throw BackendError(QStringLiteral("The family %1 is not stored.").arg(parentId));
        account.parent.id = parentId;
        account.term = termOf(store, sessionId);
        account.currentTerm = account.term.isCurrent.value_or(false);
        const QList<StudentModel> children = childrenOf(store, parentId);
        const QHash<QString, GroupModel> groups = desk_reads::groupsOf(store, children);
        QStringList childIds;
        for (const StudentModel &child : children)
            childIds.append(*child.id);
        // Read once for all the children and not narrowed to the term here, because termsOfFamily
        // also needs the payments of other terms to list those terms.
        const QList<PaymentModel> payments = paymentsOf(store, childIds);
        const TermFees fees(*account.term.id, feesOf(store, *account.term.id), app.settings().money());
        for (const StudentModel &child : children)
            account.children.append(fees.account(child, groups, payments));
        account.terms = termsOfFamily(store, groups, payments);
        account.receipts = receiptsOf(store, parentId);
        return account;
    });
}

QFuture<ReceiptModel> FirebaseConnect::getReceipt(const QString &receiptId)
{
    return m_app->run([receiptId](BackendApp &app) {
        const std::optional<Document> document = app.store().get(pathOf(kReceipt, receiptId));
        if (!document)
            throw BackendError(QStringLiteral("The receipt %1 is not stored.").arg(receiptId));
        ReceiptModel receipt = ReceiptModel::fromJson(document->data, document->id);
        // The document identifier replaces whatever id fromJson produced, so the receipt carries
        // the identifier it was asked for by.
        receipt.id = document->id;
        return receipt;
    });
}

QFuture<Outstanding> FirebaseConnect::getOutstanding()
{
    return m_app->run([](BackendApp &app) {
        DocumentStore &store = app.store();
        Outstanding outstanding = outstandingOf(store, termOf(store, QString()), app.settings().money());
        QStringList parentIds;
        for (const OutstandingRow &row : std::as_const(outstanding.rows))
            if (row.student.parentId())
                parentIds.append(*row.student.parentId());
        // The parents are read together after the rows are known, not once per row. Two siblings
        // who owe put the same identifier in the list twice and both get their record from the
        // hash.
        const QHash<QString, ParentModel> parents = readByIds<ParentModel>(store, kParent, parentIds);
        for (OutstandingRow &row : outstanding.rows)
            row.parent = parents.value(row.student.parentId().value_or(QString()));
        return outstanding;
    });
}

} // namespace vantora
