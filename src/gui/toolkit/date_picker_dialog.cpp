/*
 * Wraps a calendar in a dialog that reports one outcome, accepted or rejected. OK, Cancel and
 * activating a day in the calendar go through finish(), which removes the dialog's route and then
 * emits the signal. A route popped by anything else is noticed through the navigator's
 * routePopped, connected when the dialog is first shown within a navigator. Both paths share
 * m_closed, and whichever comes first sets it, so that the other stays silent.
 */
#include "toolkit/date_picker_dialog.h"

#include "toolkit/alert_dialog.h"
#include "toolkit/calendar_days_accessible.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/scrim_overlay.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantora {

namespace {
QCalendarWidget *makeCalendar(QWidget *parent)
{
    // Before the grid exists, so that its days are named dates that can be pressed.
    CalendarDaysAccessible::install();
    return new QCalendarWidget(parent);
}
} // namespace

DatePickerDialog::DatePickerDialog(const QDate &initial, const QDate &first, const QDate &last,
                                   QWidget *parent)
    : QWidget(parent), m_calendar(makeCalendar(this))
{
    setObjectName(QStringLiteral("datePickerDialog"));
    setAccessibleName(tr("Choose a date"));
    m_calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    // An invalid first or last makes Qt ignore the whole range. An initial date outside the range
    // ends up at the nearer end of it.
    m_calendar->setDateRange(first, last);
    m_calendar->setSelectedDate(initial);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    // The month arrows show icons only; screen readers need their names.
    if (auto *previous = m_calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth")))
        previous->setAccessibleName(tr("Previous month"));
    if (auto *next = m_calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth")))
        next->setAccessibleName(tr("Next month"));

    auto *cancel = new DialogButton(tr("Cancel"), palette::standardBlue(), this);
    cancel->setObjectName(QStringLiteral("datePickerCancel"));
    auto *ok = new DialogButton(tr("OK"), palette::standardBlue(), this);
    ok->setObjectName(QStringLiteral("datePickerOk"));
    connect(cancel, &DialogButton::clicked, this, [this] { finish(false); });
    connect(ok, &DialogButton::clicked, this, [this] { finish(true); });
    // The calendar activates a day on a double click or Enter, which therefore counts as OK; a
    // single click only selects.
    connect(m_calendar, &QCalendarWidget::activated, this, [this] { finish(true); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 8);
    layout->addWidget(m_calendar);
    layout->addLayout(buttons);
}

QCalendarWidget *DatePickerDialog::calendar() const
{
    return m_calendar;
}

QDate DatePickerDialog::selectedDate() const
{
    return m_calendar->selectedDate();
}

void DatePickerDialog::finish(bool accept)
{
    // A second click or activation after the choice must not report again.
    if (m_closed)
        return;
    // Set before the route is removed: if routePopped arrives during removeRoute, its handler
    // would otherwise report a rejection ahead of the real answer.
    m_closed = true;
    if (Navigator *navigator = Navigator::of(this))
        navigator->removeRoute(this);
    // The dialog is still used here, so removeRoute must not delete it at once. Without a
    // navigator there is no route to remove, but the choice is still reported.
    if (accept)
        Q_EMIT accepted(selectedDate());
    else
        Q_EMIT rejected();
}

void DatePickerDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Looked up here and not in the constructor, as the dialog belongs to a navigator only once it
    // has been pushed.
    Navigator *navigator = Navigator::of(this);
    // A dialog can be shown several times, and a second connection would only repeat the first. If
    // no navigator is found, the next show tries again.
    if (m_watchingNavigator || !navigator)
        return;
    m_watchingNavigator = true;
    // A click on the scrim or Escape closes the route without a choice.
    connect(navigator, &Navigator::routePopped, this, [this](QWidget *widget) {
        // The navigator announces other routes too, and also the removal that finish() asked for,
        // which m_closed filters out.
        if (widget == this && !m_closed) {
            m_closed = true;
            Q_EMIT rejected();
        }
    });
}

void DatePickerDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintDialogSurface(painter, rect());
}

} // namespace vantora
