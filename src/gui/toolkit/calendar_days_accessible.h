#pragma once

#include "toolkit/accessible_children.h"

#include <QAccessibleWidget>
#include <QDate>
#include <QModelIndex>

class QAbstractItemView;
class QCalendarWidget;

namespace vantora {

// The day grid of a QCalendarWidget for assistive technology: a list named by the
// month shown ("December 2026") whose items are that month's days, each named by its
// whole date in the calendar's long date format. A day's "Press" chooses it, as a click
// on it does; days out of the calendar's range are disabled and offer nothing.
class CalendarDaysAccessible : public QAccessibleWidget
{
public:
    CalendarDaysAccessible(QAbstractItemView *grid, QCalendarWidget *calendar);

    // Makes the day grid of every QCalendarWidget made afterwards answer with this
    // interface; done once.
    static void install();

    QCalendarWidget *calendar() const;
    QAbstractItemView *grid() const;
    // Day `day` (1 for the first) of the month shown; invalid past its end.
    QDate dateOf(int day) const;
    // The grid's cell that shows day `day` of the month shown.
    QModelIndex cellOf(int day) const;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    // The linear position, over the grid's day cells, of the month's first day; -1
    // when the grid shows no such day.
    int firstDayPosition() const;
    // The grid's first column of days: after the week numbers when they are shown.
    int firstDayColumn() const;

    QCalendarWidget *m_calendar;
    mutable AccessibleChildren m_days;
};

} // namespace vantora
