/*
 * Describes a single calendar day as a leaf in the accessibility tree: it has a parent list, but
 * no children and no QObject. It keeps just enough to find its day again, and everything else is
 * computed on request through days().
 */
#pragma once

#include <QAccessibleInterface>
#include <QDate>
#include <QPointer>

class QAbstractItemView;

namespace vantora {

class CalendarDaysAccessible;

// One day of the month a QCalendarWidget shows, as a CalendarDaysAccessible lists it:
// a painted cell with no object of its own. "Press" chooses the day.
class CalendarDayAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // `day` counts from 1, so it is one more than the item's index in the list.
    CalendarDayAccessible(QAbstractItemView *grid, int day);

    QAbstractItemView *grid() const { return m_grid; }
    int day() const { return m_day; }
    QDate date() const;

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // Null when the grid has been destroyed or has no CalendarDaysAccessible; a valid date implies
    // it is not null.
    CalendarDaysAccessible *days() const;
    // Requires isValid().
    bool isInRange() const;

    // Becomes null when the grid is destroyed, so an interface that outlives it reports itself
    // invalid instead of reaching a dead widget.
    QPointer<QAbstractItemView> m_grid;
    // Fixed for the object's life and not tied to a month, so it may exceed the length of the
    // month shown.
    int m_day;
};

} // namespace vantora
