#include "core/services/firebase_connect.h"

#include "core/clock.h"
#include "core/date_text.h"
#include "core/services/firebase_connect_store.h"

namespace vantora {

using namespace firebase_connect_store;

QFuture<PaymentModel> FirebaseConnect::recordPayment(const QString &studentId, const QString &amount)
{
    const QString date = date_text::yMEd(Clock::today());
    const QString id = newDocumentId();
    return m_app->run([studentId, amount, date, id](BackendApp &app) {
        if (amount.trimmed().isEmpty())
            throw BackendError(QStringLiteral("Please fill all the fields"));
        if (studentId.isEmpty())
            throw BackendError(QStringLiteral("This student has no identifier, so no payment can be recorded."));
        const QString sessionId = currentSessionId(app.store());
        const PaymentModel payment{id, date, studentId, amount, sessionId, {}, {}, {}, {}, {}};
        app.store().commit(whileTermIsCurrent(sessionId, QStringLiteral("the payment was not recorded"))
                               .create(pathOf(kPayment, id), payment.toJson()));
        return payment;
    });
}

QFuture<void> FirebaseConnect::addPayment(const QString &id, const DocumentData &map)
{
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
    return m_app->run([afterId, limit](BackendApp &app) {
        return identifiedRecordsOf<PaymentModel>(app.store().pageStored(kPayment, afterId, limit));
    });
}

QSet<QString> firebase_connect_store::paidStudentsOf(DocumentStore &store, const QString &sessionId,
                                                    const QStringList &studentIds)
{
    QSet<QString> paid;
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
