/*
 * Answers accessibility questions about one day of the month on display. Only a guarded grid
 * pointer and a day number are stored; the date, cell and state are looked up through the grid's
 * CalendarDaysAccessible at each call. The same object therefore follows the calendar from month
 * to month, and turns invalid when the grid is gone or the month is too short. Methods that go on
 * to use days() check isValid() first.
 */
#include "toolkit/calendar_day_accessible.h"

#include "toolkit/calendar_days_accessible.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QWindow>

namespace vantora {

CalendarDayAccessible::CalendarDayAccessible(QAbstractItemView *grid, int day) : m_grid(grid), m_day(day) {}

CalendarDaysAccessible *CalendarDayAccessible::days() const
{
    // The cast gives null when the grid answers with some other kind of interface, and date() then
    // treats the day as invalid.
    return m_grid ? dynamic_cast<CalendarDaysAccessible *>(QAccessible::queryAccessibleInterface(m_grid.data()))
                  : nullptr;
}

QDate CalendarDayAccessible::date() const
{
    const CalendarDaysAccessible *month = days();
    return month ? month->dateOf(m_day) : QDate();
}

bool CalendarDayAccessible::isValid() const
{
    // Day 31 is valid while a 31-day month is shown, and invalid once the calendar turns to a
    // month of 30.
    return date().isValid();
}

bool CalendarDayAccessible::isInRange() const
{
    // Call this only after isValid() has returned true, because days() is used here without a null
    // check. Both ends of the range count as inside.
    const QDate day = date();
    const QCalendarWidget *calendar = days()->calendar();
    return day >= calendar->minimumDate() && day <= calendar->maximumDate();
}

QWindow *CalendarDayAccessible::window() const
{
    return m_grid ? m_grid->window()->windowHandle() : nullptr;
}

QAccessibleInterface *CalendarDayAccessible::parent() const
{
    return days();
}

QString CalendarDayAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return {};
    return days()->calendar()->locale().toString(date(), QLocale::LongFormat);
}

QRect CalendarDayAccessible::rect() const
{
    // A valid day can still lack a cell when the grid shows no first day to count from; the
    // rectangle is then empty.
    const QModelIndex cell = isValid() ? days()->cellOf(m_day) : QModelIndex();
    if (!cell.isValid())
        return {};
    const QRect area = m_grid->visualRect(cell);
    // visualRect() is relative to the viewport, while accessibility clients expect screen
    // coordinates.
    return {m_grid->viewport()->mapToGlobal(area.topLeft()), area.size()};
}

QAccessible::State CalendarDayAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const bool chosen = days()->calendar()->selectedDate() == date();
    state.disabled = !isInRange();
    state.focusable = !state.disabled;
    state.selectable = !state.disabled;
    state.selected = chosen;
    // The cells have no keyboard focus of their own, so the chosen day stands for the focus of the
    // whole grid.
    state.focused = chosen && m_grid->hasFocus();
    state.invisible = !m_grid->isVisible();
    return state;
}

void *CalendarDayAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}

QStringList CalendarDayAccessible::actionNames() const
{
    if (!isValid() || !isInRange())
        return {};
    return {pressAction(), setFocusAction()};
}

void CalendarDayAccessible::doAction(const QString &actionName)
{
    if (!isValid() || !isInRange())
        return;
    // Unknown names must be turned away here, since the next step changes the selection whichever
    // of the two actions was asked for.
    if (actionName != pressAction() && actionName != setFocusAction())
        return;
    // Focusing a day also selects it, because state() reports focus only on the selected day.
    days()->calendar()->setSelectedDate(date());
    if (actionName == setFocusAction())
        m_grid->setFocus(Qt::OtherFocusReason);
}

} // namespace vantora
