/*
 * Finds which of the given students have a payment in one term, querying the payments for a slice
 * of the students at a time.
 */
#include "core/services/firebase_connect.h"

#include "core/services/firebase_connect_store.h"

namespace vantora {

using namespace firebase_connect_store;

QFuture<QSet<QString>> FirebaseConnect::getPaidStudents(const QString &sessionId, const QStringList &studentIds)
{
    return m_app->run([sessionId, studentIds](BackendApp &app) {
        QSet<QString> paid;
        // Each query gets at most Query::MaxInValues identifiers. If that were 10, 23 students
        // would make slices of 10, 10 and 3; an empty list runs no query.
        for (qsizetype first = 0; first < studentIds.size(); first += Query::MaxInValues) {
            QVariantList ids;
            for (const QString &id : studentIds.mid(first, Query::MaxInValues))
                ids.append(id);
            const QList<PaymentModel> payments =
                readAll<PaymentModel>(app.store(), Query{kPayment, {}}
                                                       .where(PaymentModel::Key::sessionId, sessionId)
                                                       .whereIn(PaymentModel::Key::student, ids));
            for (const PaymentModel &payment : payments)
                paid.insert(payment.student.value_or(QString()));
        }
        return paid;
    });
}

} // namespace vantora
