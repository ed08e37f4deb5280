#pragma once

#include <QDate>
#include <QPointer>
#include <QWidget>

namespace vantora {

class CustomButton;
class AddNewSessionNextTerm;
class TermDates;

// The form that opens a new term, shown in the panel that rises from the bottom of the
// dashboard: a start and an end date, each chosen in the calendar, and "Create New
// Sessing", which checks the dates, asks for confirmation and then makes the new
// session the only current one, in one write. Below it, the way to the next term that
// carries this one's groups forward, and the undo of the last such rollover.
class AddNewSession : public QWidget
{
    Q_OBJECT

public:
    explicit AddNewSession(QWidget *parent = nullptr);

    QDate startDate() const;
    QDate endDate() const;
    // "YYYY-MM-DD", as shown and stored.
    static QString dateText(const QDate &date);

    void chooseStartDate();
    void chooseEndDate();
    // "Create New Sessing".
    void createNewSession();

private:
    void confirm();
    void createSession();
    void showCreated();
    void showFailed(const QString &message);
    void applySizes();

    TermDates *m_dates;
    CustomButton *m_create;
    AddNewSessionNextTerm *m_nextTerm;
    QPointer<QWidget> m_confirmation;
    bool m_creating = false;
    bool m_created = false;
};

} // namespace vantora
