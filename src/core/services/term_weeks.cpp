/*
 * Numbers weeks by whole days from the start and keeps their count as a running maximum.
 */
#include "core/services/term_weeks.h"

#include <algorithm>

namespace vantora {

TermWeeks::TermWeeks(QDate start, QDate lastDay) : m_start(start)
{
    include(lastDay);
}

int TermWeeks::weekOf(const QDate &day) const
{
    if (!day.isValid())
        return -1;
    const qint64 days = m_start.daysTo(day);
    if (days < 0)
        return 0;
    // Day 6 is week 0 and day 7 week 1; day 420 would be week 60, so -1.
    const qint64 week = days / 7;
    return week < MaxWeeks ? int(week) : -1;
}

void TermWeeks::include(const QDate &day)
{
    const int week = weekOf(day);
    if (week >= 0)
        m_count = std::max(m_count, week + 1);
}

} // namespace vantora
