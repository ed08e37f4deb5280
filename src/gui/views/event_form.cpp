/*
 * Lays out the event form and runs its writes behind a progress dialog. Derived pages supply
 * save(), which the button calls, and pass their write to write() together with an optional step
 * for success.
 */
#include "views/event_form.h"

#include "const/custom_button.h"
#include "const/custom_text_form_field.h"
#include "const/labelled_field.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/when_finished.h"

namespace vantora {

namespace {
constexpr int kDescriptionLines = 6;
constexpr double kDescriptionHeight = 0.25;
} // namespace

EventForm::EventForm(const QString &title, const QString &buttonText, const QString &buttonName, QWidget *parent)
    : FormPage(title, QStringLiteral("Event's Information"), parent)
{
    m_title = addField(QStringLiteral("Event Title"), QStringLiteral("titleField"));
    // The range and the text format are passed as functions, not as values worked out here.
    m_startDate = addDateField(QStringLiteral("Start Date"), QStringLiteral("startDateField"), &calendarRange,
                               &dateText);
    m_endDate = addDateField(QStringLiteral("End Date"), QStringLiteral("endDateField"), &calendarRange, &dateText);
    m_description = addField(QStringLiteral("Description"), QStringLiteral("descriptionField"));
    m_description->field()->setMaxLength(descriptionLimit);
    m_description->field()->setMaxLines(kDescriptionLines);
    setFieldHeight(m_description, kDescriptionHeight);

    m_save = addButton(CustomButton::outlined(buttonText, palette::darkBlue(), {}, QFont::Bold));
    m_save->setObjectName(buttonName);
    m_save->setTrailingIcon(QStringLiteral("arrow_forward"));
    // save() is pure virtual in this class, so it may be called on a click but not from this
    // constructor.
    connect(m_save, &QAbstractButton::clicked, this, [this] { save(); });
}

QString EventForm::dateText(const QDate &day)
{
    return date_text::yMd(day);
}

FormPage::DateRange EventForm::calendarRange()
{
    const QDate today = Clock::today();
    // On September 5, 2024 the range runs from that day to January 1, 2026.
    return {today, today, QDate(today.year() + 2, 1, 1)};
}

void EventForm::write(const std::function<QFuture<void>()> &makeWrite, std::function<void()> onWritten)
{
    // Without a navigator makeWrite is never called, so nothing is stored and onWritten does not
    // run.
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    m_progress = navigator->pushProgressDialog();
    whenFinished(
        makeWrite(), this,
        [this, onWritten = std::move(onWritten)] {
            // The dialog closes before onWritten runs. The check is needed because calling an
            // empty std::function throws, and the argument is optional.
            m_progress.close();
            if (onWritten)
                onWritten();
        },
        [this](const QString &failure) { m_progress.closeWithError(failure); });
}

} // namespace vantora
