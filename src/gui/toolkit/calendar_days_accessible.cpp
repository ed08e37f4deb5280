/*
 * Presents the day grid of a calendar as a list of the days in the month shown. install()
 * registers a factory that recognises the grid by class name and wraps it. The constructor then
 * connects the calendar's signals, so that page and selection changes are announced. Positions are
 * converted by finding the cell that shows the first day and counting from there, for both
 * cellOf() and childAt(). Nothing about the month is stored; it is read from the calendar each
 * time.
 */
#include "toolkit/calendar_days_accessible.h"

#include "toolkit/calendar_day_accessible.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QPointer>

namespace vantora {

namespace {
constexpr int kDaysInWeek = 7;

QCalendarWidget *calendarAbove(QObject *object)
{
    // The search starts at the parent and climbs until it meets a calendar, however many widgets
    // lie between.
    for (QObject *above = object->parent(); above; above = above->parent()) {
        if (auto *calendar = qobject_cast<QCalendarWidget *>(above))
            return calendar;
    }
    return nullptr;
}

QAccessibleInterface *calendarDaysAccessible(const QString &className, QObject *object)
{
    // The grid is Qt's own QCalendarView, a table view with no public class.
    if (className != QLatin1String("QCalendarView"))
        return nullptr;
    auto *grid = qobject_cast<QAbstractItemView *>(object);
    QCalendarWidget *calendar = grid ? calendarAbove(grid) : nullptr;
    // Returning null leaves the object to other factories, which is also what happens to a grid
    // with no calendar above it.
    return calendar ? new CalendarDaysAccessible(grid, calendar) : nullptr;
}

// Sends an event for the list itself, or for one item when `child` is 0 or more. Nothing is sent
// if the grid has no interface or the item does not exist.
void announce(QAbstractItemView *grid, QAccessible::Event type, int child = -1)
{
    QAccessibleInterface *days = QAccessible::queryAccessibleInterface(grid);
    QAccessibleInterface *target = child >= 0 && days ? days->child(child) : days;
    if (!target)
        return;
    QAccessibleEvent event(target, type);
    QAccessible::updateAccessibility(&event);
}
} // namespace

CalendarDaysAccessible::CalendarDaysAccessible(QAbstractItemView *grid, QCalendarWidget *calendar)
    : QAccessibleWidget(grid, QAccessible::List), m_calendar(calendar)
{
    // The connections belong to the grid, so the lambdas hold the grid and calendar rather than
    // this interface; announce() looks the interface up anew each time.
    const QPointer<QAbstractItemView> shown(grid);
    // Another month brings other days; the day chosen is where the keyboard is.
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, grid, [shown] {
        if (!shown || !QAccessible::isActive())
            return;
        announce(shown, QAccessible::NameChanged);
        announce(shown, QAccessible::ObjectReorder);
    });
    QObject::connect(calendar, &QCalendarWidget::selectionChanged, grid, [shown, calendar] {
        if (!shown || !QAccessible::isActive())
            return;
        // A selected date outside the month shown has no item here. Without this test, choosing
        // the 5th of another month would announce the 5th of this one.
        const QDate chosen = calendar->selectedDate();
        if (chosen.year() != calendar->yearShown() || chosen.month() != calendar->monthShown())
            return;
        announce(shown, QAccessible::Selection, chosen.day() - 1);
        if (shown->hasFocus())
            announce(shown, QAccessible::Focus, chosen.day() - 1);
    });
}

void CalendarDaysAccessible::install()
{
    // A static initialiser runs once, so repeated calls to install() do not register the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(calendarDaysAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

QCalendarWidget *CalendarDaysAccessible::calendar() const
{
    return m_calendar;
}

QAbstractItemView *CalendarDaysAccessible::grid() const
{
    // The cast holds because the constructor accepts nothing but a QAbstractItemView as the
    // object.
    return static_cast<QAbstractItemView *>(object());
}

QDate CalendarDaysAccessible::dateOf(int day) const
{
    const QDate first(m_calendar->yearShown(), m_calendar->monthShown(), 1);
    // The bounds matter because addDays() would run on into the next month: day 31 of a 30-day
    // month has to be an invalid date, not the 1st.
    return day >= 1 && day <= first.daysInMonth() ? first.addDays(day - 1) : QDate();
}

int CalendarDaysAccessible::firstDayColumn() const
{
    // With week numbers the grid has 8 columns and the days start at 8 - 7 = 1; without them it
    // has 7 and they start at 0.
    return qMax(0, grid()->model()->columnCount() - kDaysInWeek);
}

int CalendarDaysAccessible::firstDayPosition() const
{
    // The cells before the first "1" are the day names and the previous month's last days.
    const QAbstractItemModel *model = grid()->model();
    const QString one = m_calendar->locale().toString(1);
    for (int row = 0; row < model->rowCount(); ++row) {
        // Starting at the first day column keeps the number of week 1 from being taken for the
        // first of the month.
        for (int column = firstDayColumn(); column < model->columnCount(); ++column) {
            // The text is compared with both the locale's own digit and a plain "1", so either way
            // of writing the day is found.
            const QString shown = model->index(row, column).data().toString();
            if (shown == one || shown == QLatin1String("1"))
                return row * kDaysInWeek + column - firstDayColumn();
        }
    }
    return -1;
}

QModelIndex CalendarDaysAccessible::cellOf(int day) const
{
    const int first = firstDayPosition();
    if (first < 0 || !dateOf(day).isValid())
        return {};
    // Positions count day columns only. If the first day is at position 9, the 15th is at 9 + 14 =
    // 23, which is row 3 and day column 2, or grid column 3 when week numbers are shown.
    const int position = first + day - 1;
    return grid()->model()->index(position / kDaysInWeek, firstDayColumn() + position % kDaysInWeek);
}

QString CalendarDaysAccessible::text(QAccessible::Text t) const
{
    // A name set on the grid itself takes precedence over the month's name.
    if (t == QAccessible::Name && grid()->accessibleName().isEmpty())
        return m_calendar->locale().toString(dateOf(1), QStringLiteral("MMMM yyyy"));
    return QAccessibleWidget::text(t);
}

int CalendarDaysAccessible::childCount() const
{
    return dateOf(1).daysInMonth();
}

QAccessibleInterface *CalendarDaysAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // An item holds a day number, not a date, so the one for index 4 stands for the 5th of
    // whichever month is shown.
    return m_days.get(index, [this, index] { return new CalendarDayAccessible(grid(), index + 1); });
}

int CalendarDaysAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *day = dynamic_cast<const CalendarDayAccessible *>(child);
    // An item of another calendar, or one past the end of the month shown, is not a child and
    // gives -1.
    return day && day->grid() == grid() && day->isValid() ? day->day() - 1 : -1;
}

QAccessibleInterface *CalendarDaysAccessible::childAt(int x, int y) const
{
    const QModelIndex cell = grid()->indexAt(grid()->viewport()->mapFromGlobal(QPoint(x, y)));
    const int first = firstDayPosition();
    if (!cell.isValid() || first < 0 || cell.column() < firstDayColumn())
        return nullptr;
    // Cells outside the month fall out of child()'s range and give null. With the first day at
    // position 9, position 8 yields -1, and position 39 yields 30, one too many for a 30-day
    // month.
    return child(cell.row() * kDaysInWeek + cell.column() - firstDayColumn() - first);
}

QAccessibleInterface *CalendarDaysAccessible::focusChild() const
{
    const QDate chosen = m_calendar->selectedDate();
    // The list has a focused item only if the grid has the keyboard and the selected date belongs
    // to the month shown.
    if (!grid()->hasFocus() || chosen.year() != m_calendar->yearShown() || chosen.month() != m_calendar->monthShown())
        return nullptr;
    return child(chosen.day() - 1);
}

} // namespace vantora
