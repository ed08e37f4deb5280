#pragma once

#include <QDate>

namespace vantora {

// The weeks of a term, counted from its first day. A payment taken before the term
// began (at registration) belongs to its first week.
class TermWeeks
{
public:
    // `start` must be valid. The weeks run to `lastDay` (today while the term goes on:
    // weeks to come would show as nothing taken), and further when payments are dated
    // later, up to MaxWeeks.
    TermWeeks(QDate start, QDate lastDay);

    static constexpr int MaxWeeks = 60;

    // The week (from 0) of a day; -1 for an invalid day or one past MaxWeeks.
    int weekOf(const QDate &day) const;
    QDate firstDay(int week) const { return m_start.addDays(7 * qint64(week)); }
    // At least one; widened by include().
    int count() const { return m_count; }
    // Widens the term to the day's week.
    void include(const QDate &day);

private:
    QDate m_start;
    int m_count = 1;
};

} // namespace vantora
