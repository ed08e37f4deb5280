/*
 * Holds a start and an end date, each shown in a row whose button opens a date picker. The
 * button's handler carries a pointer to the member it edits, so chooseDate() serves both rows: it
 * writes the choice through that pointer, refreshes the texts and sends datesChanged(). Nothing
 * here prevents an end before the start; checkDates() detects that, so a caller has to ask it
 * before using the dates.
 */
#include "components/term_dates.h"

#include "const/custom_text.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "toolkit/alert_dialog.h"
#include "toolkit/date_picker_dialog.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr qreal kDateFontSize = 18;
} // namespace

// m_end copies m_start, so m_start has to be declared before it in the class.
TermDates::TermDates(QWidget *parent) : QWidget(parent), m_start(firstDay()), m_end(m_start)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    m_startText = addDateRow(column, QStringLiteral("Start Date: "), QStringLiteral("startDate"), &m_start);
    m_endText = addDateRow(column, QStringLiteral("End Date: "), QStringLiteral("endDate"), &m_end);
    showDates();
}

QString TermDates::dateText(const QDate &date)
{
    return date_text::day(date);
}

QDate TermDates::firstDay()
{
    return QDate(Clock::today().year(), 1, 1);
}

QDate TermDates::lastDay()
{
    // In 2025 the range runs from 1 January 2025 to 1 January 2027, and setDates() accepts both of
    // those days.
    return QDate(Clock::today().year() + 2, 1, 1);
}

void TermDates::setDates(const QDate &start, const QDate &end)
{
    // Each date is judged on its own: one that is invalid or out of range leaves the old value in
    // place while the other is still taken. The signal goes out in either case.
    const auto inRange = [](const QDate &date) { return date.isValid() && date >= firstDay() && date <= lastDay(); };
    if (inRange(start))
        m_start = start;
    if (inRange(end))
        m_end = end;
    showDates();
    Q_EMIT datesChanged();
}

CustomText *TermDates::addDateRow(QVBoxLayout *column, const QString &label, const QString &name, QDate *date)
{
    auto *row = new QWidget(this);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0); // the label ends in a blank
    auto *caption = new CustomText(label, row);
    auto *value = new CustomText(QString(), row);
    value->setObjectName(name + QStringLiteral("Text"));
    for (CustomText *text : {caption, value}) {
        text->setFontSize(kDateFontSize);
        text->setColor(palette::darkBlue());
    }
    auto *choose = new DialogButton(QStringLiteral("Choose a date"), palette::darkBlue(), row);
    choose->setObjectName(name + QStringLiteral("Button"));
    // Both buttons carry the same caption, so the description tells a screen reader which date is
    // meant.
    choose->setAccessibleDescription(label.trimmed());
    line->addWidget(caption);
    line->addWidget(value);
    line->addStretch(1);
    line->addWidget(choose);
    // The pointer is kept for as long as the button lives, so it must point to a member of this
    // object and not to a local variable.
    connect(choose, &QAbstractButton::clicked, this, [this, date] { chooseDate(date); });
    column->addWidget(row);
    return value;
}

void TermDates::chooseStartDate()
{
    chooseDate(&m_start);
}

void TermDates::chooseEndDate()
{
    chooseDate(&m_end);
}

void TermDates::chooseDate(QDate *date)
{
    Navigator *navigator = Navigator::of(this);
    // Opens a picker only while this widget is on top of the navigator, so a second one is not
    // stacked over the first.
    if (!navigator || !navigator->isTop(this))
        return;
    auto *picker = new DatePickerDialog(Clock::today(), firstDay(), lastDay());
    connect(picker, &DatePickerDialog::accepted, this, [this, date](const QDate &chosen) {
        *date = chosen;
        showDates();
        Q_EMIT datesChanged();
    });
    navigator->pushDialog(picker, true);
}

void TermDates::showDates()
{
    m_startText->setText(dateText(m_start));
    m_endText->setText(dateText(m_end));
}

bool TermDates::checkDates()
{
    // Equal dates pass, as the pair set by the constructor does.
    if (m_end >= m_start)
        return true;
    // Without a navigator no alert appears, but the caller still gets false.
    if (Navigator *navigator = Navigator::of(this))
        AlertDialog::show(*navigator, QStringLiteral("Check Date!"),
                          QStringLiteral("Please make sure that the end date is after the start date!"),
                          {AlertButton{QStringLiteral("Ok")}}, true);
    return false;
}

} // namespace vantora
