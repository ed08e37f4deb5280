#pragma once

#include <QDate>
#include <QWidget>

class QVBoxLayout;

namespace vantora {

class CustomText;

// The start and the end date of a new term, one row each ("Start Date: 2026-01-01" and
// its "Choose a date" button), chosen in the calendar from January 1 of this year to
// January 1 of the year after next. Both start on January 1 of this year. The term
// panel and the next term's preview share them, and the rule that the end is not
// before the start.
class TermDates : public QWidget
{
    Q_OBJECT

public:
    explicit TermDates(QWidget *parent = nullptr);

    QDate startDate() const { return m_start; }
    QDate endDate() const { return m_end; }
    // Dates outside the calendar's range are left as they were.
    void setDates(const QDate &start, const QDate &end);
    // "YYYY-MM-DD", as shown and stored.
    static QString dateText(const QDate &date);
    static QDate firstDay();
    static QDate lastDay();

    void chooseStartDate();
    void chooseEndDate();
    // True when the end is not before the start; otherwise says so ("Check Date!").
    bool checkDates();

Q_SIGNALS:
    void datesChanged();

private:
    CustomText *addDateRow(QVBoxLayout *column, const QString &label, const QString &name, QDate *date);
    void chooseDate(QDate *date);
    void showDates();

    QDate m_start;
    QDate m_end;
    CustomText *m_startText = nullptr;
    CustomText *m_endText = nullptr;
};

} // namespace vantora
