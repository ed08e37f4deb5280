#pragma once

#include <QDate>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace vantora {

class CustomButton;
class CustomText;

// The form that opens a new term, shown in the panel that rises from the bottom of the
// dashboard: a start and an end date, each chosen in the calendar, and "Create New
// Sessing", which checks the dates, asks for confirmation and then makes the new
// session the only current one, in one write.
class AddNewSession : public QWidget
{
    Q_OBJECT

public:
    explicit AddNewSession(QWidget *parent = nullptr);

    QDate startDate() const { return m_start; }
    QDate endDate() const { return m_end; }
    // "YYYY-MM-DD", as shown and stored.
    static QString dateText(const QDate &date);

    void chooseStartDate();
    void chooseEndDate();
    // "Create New Sessing".
    void createNewSession();

private:
    // A row "label date" with its "Choose a date" button; returns the date's text.
    CustomText *addDateRow(QVBoxLayout *column, const QString &label, const QString &name, QDate *date);
    void chooseDate(QDate *date);
    void showDates();
    void confirm();
    void createSession();
    void showCreated();
    void showFailed(const QString &message);
    void applySizes();

    QDate m_start;
    QDate m_end;
    CustomText *m_startText = nullptr;
    CustomText *m_endText = nullptr;
    CustomButton *m_create;
    QPointer<QWidget> m_confirmation;
    bool m_creating = false;
    bool m_created = false;
};

} // namespace vantora
