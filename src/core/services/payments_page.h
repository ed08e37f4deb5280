#pragma once

#include "core/model/payment_model.h"

#include <QDate>
#include <QHash>
#include <QList>

namespace vantora {

// Which payments a list shows: made from `from` to `to` (both days included; no bound
// when invalid), by `method` (any when empty). A payment without a readable date is
// shown only when no day is asked for.
struct PaymentFilter
{
    QDate from;
    QDate to;
    QString method;

    bool isEmpty() const { return !from.isValid() && !to.isValid() && method.isEmpty(); }
    friend bool operator==(const PaymentFilter &, const PaymentFilter &) = default;
};

// A part of the payments, newest first: by when the desk recorded them, then by their
// day, those without a readable date last. `next` goes on after the last of them, and is
// empty once there are no more.
struct PaymentsPage
{
    QList<PaymentModel> payments;
    // The students' names ("Lea Benali"), by identifier; a student not stored is left out.
    QHash<QString, QString> studentNames;
    QString next;
};

} // namespace vantora
