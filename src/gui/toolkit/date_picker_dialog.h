#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;

namespace vantora {

class DialogButton;

// Calendar with OK and Cancel, shown with Navigator::pushDialog. It closes its own
// route before reporting the choice; closing it from outside counts as Cancel.
class DatePickerDialog : public QWidget
{
    Q_OBJECT

public:
    DatePickerDialog(const QDate &initial, const QDate &first, const QDate &last,
                     QWidget *parent = nullptr);

    QCalendarWidget *calendar() const;
    QDate selectedDate() const;

Q_SIGNALS:
    void accepted(const QDate &date);
    void rejected();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void finish(bool accept);

    QCalendarWidget *m_calendar;
    bool m_closed = false;
    bool m_watchingNavigator = false;
};

} // namespace vantora
