#pragma once

#include "core/model/group_model.h"
#include "core/model/parent_model.h"
#include "core/model/session_model.h"
#include "core/model/student_model.h"

#include <QList>

namespace vantora {

// A child of the term whose fee is not fully paid.
struct OutstandingRow
{
    StudentModel student;
    GroupModel group;
    ParentModel parent; // every field absent when the family is not stored
    qint64 fee = 0;
    qint64 paid = 0;
    int unreadablePayments = 0;

    qint64 owed() const { return fee - paid; }
};

// Who still owes for the current term. Expected is the fees of every child in a group
// of the term, collected what those children paid (readable amounts), outstanding what
// the rows still owe: a child who paid more than the fee does not lower it.
struct Outstanding
{
    SessionModel term;
    QList<OutstandingRow> rows;
    qint64 expected = 0;
    qint64 collected = 0;
    qint64 outstanding = 0;
    int children = 0;           // in groups of the term
    int withoutFee = 0;         // of them, in a group whose level has no fee set
    int unreadablePayments = 0; // of the term's children, never counted
};

} // namespace vantora
