/*
 * Changes the desk's data: sets a term's fees, copies them from the term before, takes a payment
 * and cancels a receipt. Each job reads what it needs on the worker, throws a BackendError before
 * committing when the input does not fit, and gathers its changes in one WriteBatch. Conditions
 * added by whileTermIsCurrent and require travel in that batch, so what was read earlier must
 * still hold at the commit. takeDeskPayment alone may commit again after a failure, since its
 * receipt number comes from a counter that other desks move too.
 */
#include "core/services/firebase_connect.h"

#include "core/clock.h"
#include "core/date_text.h"
#include "core/services/desk_reads.h"
#include "core/services/firebase_connect_store.h"
#include "core/services/receipt_numbers.h"
#include "core/services/term_fees.h"

namespace vantora {

using namespace firebase_connect_store;
using namespace desk_reads;

namespace {

const QString kFee = FeeModel::collection();
const QString kReceipt = ReceiptModel::collection();
const QLatin1String kLast("last");
const QLatin1String kYear("year");
// Two machines taking a payment at once both read the same counter; the one that comes
// second finds it moved and takes the next number. Enough tries for a busy front desk.
constexpr int NumberAttempts = 20;

// The address that the jobs store as setBy, receivedBy or cancelledBy. Since it throws when nobody
// is signed in, and each job calls it before committing, no change is stored without a name to it.
QString signedInEmail(BackendApp &app)
{
    const std::optional<AuthUser> user = app.accounts().currentUser();
    if (!user)
        throw BackendError(QStringLiteral("Nobody is signed in."));
    return user->email;
}

// Trimming after the join removes the blank left by a missing part: "Sara" with nothing gives
// "Sara", and two missing parts give an empty text.
QString nameOf(const OptionalText &first, const OptionalText &second)
{
    return QStringList{first.value_or(QString()), second.value_or(QString())}.join(QLatin1Char(' ')).trimmed();
}

// Checks what the request alone can show, before anything is read. Whether each student belongs to
// the family is checked in takeDeskPayment, once the children are known. A reference made of
// blanks counts as missing.
void checkDeskPayment(const DeskPayment &payment)
{
    if (payment.lines.isEmpty())
        throw BackendError(QStringLiteral("Choose at least one child to pay for."));
    for (const DeskPayment::Line &line : payment.lines) {
        if (line.amount <= 0)
            throw BackendError(QStringLiteral("Each amount must be more than nothing."));
    }
    if (!DeskPayment::methods().contains(payment.method))
        throw BackendError(QStringLiteral("Choose how the family paid: cash, cheque, transfer or card."));
    if (DeskPayment::needsReference(payment.method) && payment.reference.trimmed().isEmpty())
        throw BackendError(QStringLiteral("A %1 needs its reference.").arg(payment.method));
}

// The year's counter as the batch must find it, and the write that moves it on.
WriteBatch takeNumber(DocumentStore &store, int year, qint64 *sequence)
{
    const QString path = pathOf(ReceiptNumbers::counterCollection(), QString::number(year));
    WriteBatch batch;
    const std::optional<Document> counter = store.get(path);
    if (!counter) {
        *sequence = 1;
        // The year's first receipt gets number 1. This is a create and not a set, so when two
        // desks start the year at once, the second commit fails instead of taking 1 as well.
        return batch.create(path, {{kYear, qint64(year)}, {kLast, qint64(1)}});
    }
    const QVariant last = counter->data.value(kLast);
    // Anything but an integer is refused, because toLongLong would turn an unreadable text into 0
    // and the numbering would start over at 1.
    if (valueKind(last) != ValueKind::Integer)
        throw BackendError(QStringLiteral("The receipt counter of %1 cannot be read.").arg(year));
    *sequence = last.toLongLong() + 1;
    // The batch demands the very value read here. If last is 41 it requires 41 and writes 42; when
    // another desk has stored 42 first, the requirement fails and so does the whole batch.
    return batch.require(path, {{kLast, last}}, QStringLiteral("Another receipt took the number meanwhile."))
        .update(path, {{kLast, *sequence}});
}

// Gives 0 when the year has no counter yet. The value serves only to see whether the counter moved
// between two reads; the number for a receipt comes from takeNumber, which checks the stored kind.
qint64 counterValue(DocumentStore &store, int year)
{
    const std::optional<Document> counter =
        store.get(pathOf(ReceiptNumbers::counterCollection(), QString::number(year)));
    return counter ? counter->data.value(kLast).toLongLong() : 0;
}

} // namespace

QFuture<void> FirebaseConnect::setFees(const QList<FeeChange> &changes)
{
    return m_app->run([changes](BackendApp &app) {
        const QString sessionId = currentSessionId(app.store());
        const QString by = signedInEmail(app);
        // The term is read before the commit and could end in between; this condition makes the
        // commit fail in that case.
        WriteBatch batch = whileTermIsCurrent(sessionId, QStringLiteral("no fee was set"));
        for (const FeeChange &change : changes) {
            // Zero is accepted and stored as a fee of nothing, which differs from a change without
            // an amount: that one removes the fee document.
            if (change.amount && *change.amount < 0)
                throw BackendError(QStringLiteral("A fee cannot be less than nothing."));
            if (change.level.isEmpty() && change.groupId.isEmpty())
                throw BackendError(QStringLiteral("A fee is set for a level or for a group."));
            FeeModel fee;
            fee.sessionId = sessionId;
            // When a change names both a group and a level, the group decides and the level is
            // ignored.
            if (change.groupId.isEmpty()) {
                fee.level = TermFees::canonicalLevel(change.level);
                // The identifier is built from the canonical level, so all names that
                // canonicalLevel maps to one level address the same fee document, and a later
                // change replaces the fee instead of adding a second one.
                fee.id = FeeModel::levelFeeId(sessionId, *fee.level);
            } else {
                fee.group = change.groupId;
                fee.id = FeeModel::groupFeeId(sessionId, change.groupId);
                // A group of another term cannot take this term's fee.
                batch.require(pathOf(kGroup, change.groupId), {{GroupModel::Key::sessionId, sessionId}},
                              QStringLiteral("That group is not a group of the current term."));
            }
            fee.amount = change.amount;
            fee.setBy = by;
            fee.setAt = Clock::now().toUTC();
            if (change.amount)
                batch.set(pathOf(kFee, *fee.id), fee.toJson());
            else
                batch.remove(pathOf(kFee, *fee.id));
        }
        // All changes go in one commit, so one refused change leaves every fee as it was.
        app.store().commit(batch);
    });
}

QFuture<int> FirebaseConnect::copyPreviousFees()
{
    return m_app->run([](BackendApp &app) {
        DocumentStore &store = app.store();
        const QString current = currentSessionId(store);
        const QList<SessionModel> sessions = sessionsNewestFirst(store);
        const auto at = std::find_if(sessions.cbegin(), sessions.cend(),
                                     [&current](const SessionModel &s) { return s.id == current; });
        // The list is newest first, so the term before is the next entry. Both cases must be ruled
        // out before at + 1 is dereferenced: the current term not found, and the current term
        // being the oldest.
        if (at == sessions.cend() || at + 1 == sessions.cend())
            throw BackendError(QStringLiteral("There is no term before the current one to copy fees from."));
        const QString previous = (at + 1)->id.value_or(QString());
        QSet<QString> levelsSet;
        // Levels that already have a fee in the current term keep it. If the term before had fees
        // for levels A and B and the current one has B, only A is copied and the result is 1.
        for (const FeeModel &fee : feesOf(store, current)) {
            if (fee.level)
                levelsSet.insert(*fee.level);
        }
        WriteBatch batch = whileTermIsCurrent(current, QStringLiteral("no fee was copied"));
        int copied = 0;
        const QString by = signedInEmail(app);
        for (const FeeModel &old : feesOf(store, previous)) {
            // Groups belong to their term: only the levels' fees carry over.
            if (!old.level || !old.amount || levelsSet.contains(*old.level))
                continue;
            FeeModel fee;
            fee.id = FeeModel::levelFeeId(current, *old.level);
            fee.sessionId = current;
            fee.level = old.level;
            fee.amount = old.amount;
            fee.setBy = by;
            fee.setAt = Clock::now().toUTC();
            // A create, so a fee that another machine sets for this level after the read above
            // makes the commit fail instead of being overwritten.
            batch.create(pathOf(kFee, *fee.id), fee.toJson());
            ++copied;
        }
        // With nothing to copy no commit is made, and the answer is 0.
        if (copied > 0)
            store.commit(batch);
        return copied;
    });
}

QFuture<ReceiptModel> FirebaseConnect::takeDeskPayment(const DeskPayment &payment)
{
    // One identifier per line, made once before the work is queued. Every try of the loop below
    // uses the same ones, so trying again does not produce a second set of payments.
    QStringList paymentIds;
    for (qsizetype i = 0; i < payment.lines.size(); ++i)
        paymentIds.append(newDocumentId());
    return m_app->run([payment, paymentIds](BackendApp &app) {
        checkDeskPayment(payment);
        DocumentStore &store = app.store();
        const Money money = app.settings().money();
        const QString receivedBy = signedInEmail(app);
        const QString sessionId = currentSessionId(store);
        const std::optional<ParentModel> parent = readOne<ParentModel>(store, kParent, payment.parentId);
        if (!parent)
            throw BackendError(QStringLiteral("The family %1 is not stored.").arg(payment.parentId));
        const QList<StudentModel> children = childrenOf(store, payment.parentId);
        QStringList childIds;
        for (const StudentModel &child : children)
            childIds.append(*child.id);
        const QHash<QString, GroupModel> groups = desk_reads::groupsOf(store, children);
        const TermFees fees(sessionId, feesOf(store, sessionId), money);
        const QList<PaymentModel> paid = paymentsOf(store, childIds);
        // The balance before this payment, in minor units, over all children of the family and not
        // just those being paid for.
        qint64 balance = 0;
        for (const StudentModel &child : children)
            balance += fees.account(child, groups, paid).balance();

        ReceiptModel receipt;
        receipt.parent = payment.parentId;
        receipt.family = QStringList{parent->familyName.value_or(QString()), parent->name.value_or(QString())}
                             .join(QStringLiteral(" & "));
        receipt.currency = money.code();
        receipt.method = payment.method;
        receipt.reference = payment.reference.trimmed().isEmpty() ? OptionalText() : payment.reference.trimmed();
        receipt.receivedBy = receivedBy;
        try {
            receipt.receivedByName = nameOf(signedInTeacher(app).familyName, signedInTeacher(app).name);
        } catch (const BackendError &) {
            // An administrator without a teacher record signs with the address alone.
        }
        receipt.recordedAt = Clock::now().toUTC();
        // Set to false and not left absent, because cancelReceipt requires exactly this value
        // before it cancels.
        receipt.cancelled = false;
        const SessionModel term = readOne<SessionModel>(store, kSession, sessionId).value_or(SessionModel{});
        const QString termText = QStringList{term.startDate.value_or(QString()), term.endDate.value_or(QString())}
                                     .join(QStringLiteral(" – "));
        qint64 total = 0;
        QList<PaymentModel> written;
        for (qsizetype i = 0; i < payment.lines.size(); ++i) {
            const DeskPayment::Line &line = payment.lines.at(i);
            const auto child = std::find_if(children.cbegin(), children.cend(),
                                            [&line](const StudentModel &c) { return c.id == line.studentId; });
            // Refusing here keeps a payment from landing on another family's receipt. The same
            // child may appear on two lines; each line then gets its own payment.
            if (child == children.cend())
                throw BackendError(QStringLiteral("The student %1 is not a child of this family.").arg(line.studentId));
            total += line.amount;
            // The values are matched by position, so a change in the order of PaymentModel's
            // fields must be followed here. The receipt number is not known yet and is filled in
            // at each try below.
            PaymentModel record{paymentIds.at(i), date_text::yMEd(Clock::today()), line.studentId,
                                money.plain(line.amount), sessionId, {}, payment.method, receipt.reference,
                                receivedBy, receipt.recordedAt};
            written.append(record);
            receipt.lines.append({line.studentId, nameOf(child->name, child->familyName), sessionId, termText,
                                  line.amount, paymentIds.at(i)});
        }
        receipt.total = total;
        // With 90000 owed and 30000 paid, 60000 remains; paying 100000 instead gives -10000, which
        // means the family has paid ahead.
        receipt.balanceAfter = balance - total;

        // Worked out once, so the counter, the number and the receipt's schoolYear agree, and
        // further tries stay in the same year.
        const int year = ReceiptNumbers::schoolYearOf(Clock::today());
        receipt.schoolYear = year;
        // The loop ends by returning after a commit or by rethrowing. Each pass builds a new
        // batch, because the number is part of the receipt and of every payment in it.
        for (int attempt = 1;; ++attempt) {
            qint64 sequence = 0;
            // This must be read before takeNumber reads the counter itself. In the opposite order,
            // a number taken by another desk between the two reads would already be in seen, the
            // comparison after the failure would find no movement, and the payment would be given
            // up instead of tried again.
            const qint64 seen = counterValue(store, year);
            WriteBatch batch = whileTermIsCurrent(sessionId, QStringLiteral("the payment was not recorded"));
            batch.append(takeNumber(store, year, &sequence));
            receipt.sequence = sequence;
            // The receipt is kept under its number: a number given twice could not be stored.
            receipt.number = ReceiptNumbers::number(year, sequence);
            receipt.id = receipt.number;
            for (PaymentModel record : std::as_const(written)) {
                record.receipt = receipt.number;
                batch.create(pathOf(kPayment, *record.id), record.toJson());
            }
            batch.create(pathOf(kReceipt, *receipt.id), receipt.toJson());
            // Suppose seen is 41 and the commit fails. If the counter is now 42, another desk was
            // faster and the next pass takes 43. If it is still 41, the cause lies elsewhere, such
            // as a term that has ended, and the error goes to the caller. The twentieth failure is
            // passed on in either case.
            try {
                store.commit(batch);
                return receipt;
            } catch (const BackendError &) {
                // Only another receipt's number is worth trying again for.
                if (attempt >= NumberAttempts || counterValue(store, year) == seen)
                    throw;
            }
        }
    });
}

// The receipt stays stored with its number and lines and is only marked, while the payments it
// lists are removed. The year's counter is not turned back, so the cancelled number is not given
// out again.
QFuture<ReceiptModel> FirebaseConnect::cancelReceipt(const QString &receiptId, const QString &reason)
{
    return m_app->run([receiptId, reason](BackendApp &app) {
        if (reason.trimmed().isEmpty())
            throw BackendError(QStringLiteral("Say why the receipt is cancelled."));
        DocumentStore &store = app.store();
        const std::optional<Document> document = store.get(pathOf(kReceipt, receiptId));
        if (!document)
            throw BackendError(QStringLiteral("The receipt %1 is not stored.").arg(receiptId));
        ReceiptModel receipt = ReceiptModel::fromJson(document->data, receiptId);
        receipt.id = receiptId;
        // Gives a clear answer when the receipt was cancelled earlier. A cancellation by another
        // desk between this read and the commit is caught by the requirement in the batch.
        if (receipt.isCancelled())
            throw BackendError(QStringLiteral("The receipt %1 is cancelled already.").arg(receipt.number.value_or(receiptId)));
        receipt.cancelled = true;
        receipt.cancelReason = reason.trimmed();
        receipt.cancelledBy = signedInEmail(app);
        receipt.cancelledAt = Clock::now().toUTC();
        WriteBatch batch;
        batch.require(pathOf(kReceipt, receiptId), {{ReceiptModel::Key::cancelled, false}},
                      QStringLiteral("The receipt was cancelled meanwhile."));
        // Names just the four cancellation fields, so the rest of the stored receipt is left
        // untouched. The values come from the same object that is returned, which keeps the answer
        // equal to what was written.
        batch.update(pathOf(kReceipt, receiptId),
                     {{ReceiptModel::Key::cancelled, true},
                      {ReceiptModel::Key::cancelReason, *receipt.cancelReason},
                      {ReceiptModel::Key::cancelledBy, *receipt.cancelledBy},
                      {ReceiptModel::Key::cancelledAt, *receipt.cancelledAt}});
        for (const ReceiptLine &line : std::as_const(receipt.lines)) {
            // A line without a payment identifier names no document to remove, so it is passed
            // over.
            if (!line.payment.isEmpty())
                batch.remove(pathOf(kPayment, line.payment));
        }
        store.commit(batch);
        return receipt;
    });
}

} // namespace vantora
