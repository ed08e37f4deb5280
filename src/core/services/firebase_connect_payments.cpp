/*
 * Records payments under the current term and reads them back whole, by session, by id or in
 * pages. The newest-first page is built in steps: order tokens from the search index, then the
 * payments they point to, then the names of the students who paid. Its cursor is the last token
 * and id read, so the next call continues from there. The check for who has paid splits its list
 * of students to respect the store's limit on values in one query.
 */
#include "core/services/firebase_connect.h"

#include "core/clock.h"
#include "core/date_text.h"
#include "core/backend/search_index_fields.h"
#include "core/backend/search_text.h"
#include "core/services/firebase_connect_store.h"

namespace vantora {

using namespace firebase_connect_store;

QFuture<PaymentModel> FirebaseConnect::recordPayment(const QString &studentId, const QString &amount)
{
    // The day and the id are fixed when the call is made, so a job that starts after midnight
    // still carries the day of the call.
    const QString date = date_text::yMEd(Clock::today());
    const QString id = newDocumentId();
    return m_app->run([studentId, amount, date, id](BackendApp &app) {
        // Only a blank amount is refused. The text is otherwise passed on as typed, spaces
        // included, and is not checked to be a number.
        if (amount.trimmed().isEmpty())
            throw BackendError(QStringLiteral("Please fill all the fields"));
        if (studentId.isEmpty())
            throw BackendError(QStringLiteral("This student has no identifier, so no payment can be recorded."));
        const QString sessionId = currentSessionId(app.store());
        const PaymentModel payment{id, date, studentId, amount, sessionId, {}, {}, {}, {}, {}};
        // The term was read in an earlier step, so the batch carries the condition that it is
        // still current. Otherwise a term change in between could leave the payment under the
        // wrong term.
        app.store().commit(whileTermIsCurrent(sessionId, QStringLiteral("the payment was not recorded"))
                               .create(pathOf(kPayment, id), payment.toJson()));
        return payment;
    });
}

QFuture<void> FirebaseConnect::addPayment(const QString &id, const DocumentData &map)
{
    // Writes the caller's map as given, without the amount and term checks of recordPayment.
    return runWrite(*m_app, [=] { return setter(kPayment, id, map); });
}

QFuture<QList<PaymentModel>> FirebaseConnect::getPayments()
{
    return m_app->run([](BackendApp &app) { return readAll<PaymentModel>(app.store(), Query{kPayment, {}}); });
}

QFuture<QList<PaymentModel>> FirebaseConnect::getSessionPayments(const QString &sessionId)
{
    return m_app->run([sessionId](BackendApp &app) {
        return readAll<PaymentModel>(app.store(), Query{kPayment, {}}.where(PaymentModel::Key::sessionId, sessionId));
    });
}

QFuture<QList<PaymentModel>> FirebaseConnect::getPaymentsPage(const QString &afterId, int limit)
{
    // Pages continue from a document id, not from a date; getPaymentsNewestFirst is the one that
    // follows dates.
    return m_app->run([afterId, limit](BackendApp &app) {
        return identifiedRecordsOf<PaymentModel>(app.store().pageStored(kPayment, afterId, limit));
    });
}

QFuture<QList<PaymentModel>> FirebaseConnect::getPaymentsByIds(const QStringList &ids)
{
    return m_app->run([ids](BackendApp &app) {
        return identifiedRecordsOf<PaymentModel>(app.store().getAllStored(kPayment, ids));
    });
}

QFuture<PaymentsPage> FirebaseConnect::getPaymentsNewestFirst(const QString &cursor, int limit,
                                                              const PaymentFilter &filter)
{
    return m_app->run([cursor, limit, filter](BackendApp &app) {
        // With no day set, the range starts at the bare prefix and so takes in the payments
        // without a day as well.
        const QString prefix = SearchIndexFields::orderPrefix();
        // A day asked for leaves out the payments without one (their token is the prefix alone).
        const QString from = filter.from.isValid() ? SearchIndexFields::dayOrderToken(filter.from)
            : filter.to.isValid()                  ? prefix + QLatin1Char('0')
                                                   : prefix;
        // The range ends before this token, so one day is added to include the last day: an end of
        // 31 March uses the token of 1 April.
        const QString to = filter.to.isValid() ? SearchIndexFields::dayOrderToken(filter.to.addDays(1))
                                               : prefixUpperBound(prefix);
        // The cursor reads token, newline, id, while SearchTokenHit takes the id first, hence the
        // swapped sections. An empty cursor gives two empty parts.
        const SearchTokenHit before{cursor.section(QLatin1Char('\n'), 1), cursor.section(QLatin1Char('\n'), 0, 0)};
        const QList<SearchTokenHit> hits = app.store().searchTokensDescending(kPayment, from, to, before, limit);
        QStringList ids;
        for (const SearchTokenHit &hit : hits)
            ids.append(hit.id);
        // Payments are keyed by id so that the walk over the hits below restores the newest-first
        // order, whatever order they were read in.
        QHash<QString, PaymentModel> byId;
        for (const PaymentModel &payment : identifiedRecordsOf<PaymentModel>(app.store().getAllStored(kPayment, ids)))
            byId.insert(*payment.id, payment);
        PaymentsPage page;
        QStringList students;
        for (const SearchTokenHit &hit : hits) {
            const auto payment = byId.constFind(hit.id);
            // A hit whose payment was not read back is passed over. The method is filtered after
            // the limit was applied, so with a limit of 20 and 3 matches the page holds 3 payments
            // and still has a cursor.
            if (payment != byId.cend() && (filter.method.isEmpty() || payment->method == filter.method)) {
                page.payments.append(*payment);
                students.append(payment->student.value_or(QString()));
            }
        }
        // Each student is asked for once, and payments without a student ask for none.
        students.removeDuplicates();
        students.removeAll(QString());
        // Trimming removes the space left over when one of the names is absent. A student who is
        // not found has no entry here.
        for (const StudentModel &student : identifiedRecordsOf<StudentModel>(app.store().getAllStored(kStudent, students)))
            page.studentNames.insert(*student.id, QStringList{student.name.value_or(QString()),
                                                              student.familyName.value_or(QString())}
                                                      .join(QLatin1Char(' '))
                                                      .trimmed());
        // Judged by the hits and not by the payments kept, or a filtered page would end the
        // listing early. When the last hit exactly fills a page, the next page may be empty. The
        // limit test keeps last() from being called on an empty list.
        if (hits.size() == limit && limit > 0)
            page.next = hits.last().token + QLatin1Char('\n') + hits.last().id;
        return page;
    });
}

QSet<QString> firebase_connect_store::paidStudentsOf(DocumentStore &store, const QString &sessionId,
                                                    const QStringList &studentIds)
{
    QSet<QString> paid;
    // Were the limit 10, 23 students would take three queries of 10, 10 and 3. An empty list runs
    // no query and gives an empty set.
    for (qsizetype first = 0; first < studentIds.size(); first += Query::MaxInValues) {
        QVariantList ids;
        for (const QString &id : studentIds.mid(first, Query::MaxInValues))
            ids.append(id);
        const QList<PaymentModel> payments =
            readAll<PaymentModel>(store, Query{kPayment, {}}
                                             .where(PaymentModel::Key::sessionId, sessionId)
                                             .whereIn(PaymentModel::Key::student, ids));
        for (const PaymentModel &payment : payments)
            paid.insert(payment.student.value_or(QString()));
    }
    return paid;
}

QFuture<QSet<QString>> FirebaseConnect::getPaidStudents(const QString &sessionId, const QStringList &studentIds)
{
    return m_app->run([sessionId, studentIds](BackendApp &app) {
        return paidStudentsOf(app.store(), sessionId, studentIds);
    });
}

} // namespace vantora
