#pragma once

#include "const/form_page.h"
#include "toolkit/progress_handle.h"

#include <QFuture>

namespace vantora {

class CustomButton;

// The form of one school event, shared by the new-event and the edit-event page: the
// title, the start and end dates that only the calendar writes, the description, and
// the page's one button below the card.
class EventForm : public FormPage
{
    Q_OBJECT

public:
    LabelledField *titleField() const { return m_title; }
    LabelledField *startDateField() const { return m_startDate; }
    LabelledField *endDateField() const { return m_endDate; }
    LabelledField *descriptionField() const { return m_description; }
    CustomButton *saveButton() const { return m_save; }

    static constexpr int descriptionLimit = 250;
    // A chosen day as the date fields write it: month/day/year, US English (9/5/2024).
    static QString dateText(const QDate &day);
    // Today to January 1 of the year after next, opened on today.
    static DateRange calendarRange();

protected:
    EventForm(const QString &title, const QString &buttonText, const QString &buttonName, QWidget *parent = nullptr);

    // What the button does.
    virtual void save() = 0;
    // Shows the progress dialog while `makeWrite()` runs. The dialog closes when the write
    // ends; a failure shows the "Error" alert and leaves the form as it is.
    void write(const std::function<QFuture<void>()> &makeWrite, std::function<void()> onWritten = {});

private:
    LabelledField *m_title;
    LabelledField *m_startDate;
    LabelledField *m_endDate;
    LabelledField *m_description;
    CustomButton *m_save;
    ProgressHandle m_progress;
};

} // namespace vantora
