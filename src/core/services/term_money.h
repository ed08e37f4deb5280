#pragma once

#include "core/model/session_model.h"

#include <QDate>
#include <QList>

#include <optional>

namespace vantora {

// One week of a term: what its payments add up to, and those of the same week of the
// term before (absent when that term has no such week or there is no term before).
struct TermWeek
{
    QDate from; // the week's first day
    qint64 collected = 0;
    std::optional<qint64> previous;
};

// The money of the current term at a glance: its payments per week beside the term
// before (every payment recorded for the term, a child's who has left its groups too),
// and what the term's children paid against what they still owe (the totals of the
// Outstanding page, which count only the children in the term's groups).
struct TermMoney
{
    // Absent when no term is current; everything else is then empty.
    std::optional<SessionModel> term;
    std::optional<SessionModel> previousTerm;
    QList<TermWeek> weeks;
    qint64 collected = 0;
    qint64 outstanding = 0;
    qint64 expected = 0;
    int withoutFee = 0;
    // The weeks count from the term's start date: none when it cannot be read.
    bool startUnreadable = false;
    // Of both terms' payments: those whose amount cannot be read are in no figure; those
    // whose date cannot be read, or falls after TermWeeks::MaxWeeks, are in no week (a
    // child's is still in the totals).
    int unreadablePayments = 0;
    int undatedPayments = 0;
};

} // namespace vantora
