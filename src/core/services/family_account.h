#pragma once

#include "core/model/group_model.h"
#include "core/model/parent_model.h"
#include "core/model/payment_model.h"
#include "core/model/receipt_model.h"
#include "core/model/session_model.h"
#include "core/model/student_model.h"

#include <QList>

namespace vantora {

// What one child of a family owes for a term.
struct ChildAccount
{
    StudentModel student;
    // The child's group in the term; absent when the child had none then.
    std::optional<GroupModel> group;
    // Absent when no fee applies: no group in the term, or no fee set for it.
    std::optional<qint64> fee;
    bool groupFee = false; // the group's own fee rather than its level's
    // The term's payments whose amount could be read, added up.
    qint64 paid = 0;
    // Every payment of the term, and those whose amount cannot be read (never counted,
    // never guessed at).
    QList<PaymentModel> payments;
    QList<PaymentModel> unreadable;

    // What is still owed; negative is credit.
    qint64 balance() const { return fee.value_or(0) - paid; }
};

// A family's account for one term: each child with its fee, what was paid and what is
// owed, and the family's receipts of every term.
struct FamilyAccount
{
    ParentModel parent;
    SessionModel term;
    bool currentTerm = false;
    QList<ChildAccount> children;
    // The terms that can be looked at, newest first.
    QList<SessionModel> terms;
    // Every receipt of the family, newest first, the cancelled ones included.
    QList<ReceiptModel> receipts;

    qint64 totalFee() const;
    qint64 totalPaid() const;
    qint64 balance() const { return totalFee() - totalPaid(); }
    const ChildAccount *child(const QString &studentId) const;
};

} // namespace vantora
