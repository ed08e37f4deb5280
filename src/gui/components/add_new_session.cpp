#include "components/add_new_session.h"

#include "const/custom_button.h"
#include "const/custom_text.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/services/firebase_connect.h"
#include "toolkit/alert_dialog.h"
#include "toolkit/date_picker_dialog.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/progress_handle.h"
#include "toolkit/when_finished.h"
#include "toolkit/window_size_follower.h"
#include "window_metrics.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr qreal kDateFontSize = 18;
} // namespace

AddNewSession::AddNewSession(QWidget *parent)
    : QWidget(parent)
    , m_start(QDate(Clock::today().year(), 1, 1))
    , m_end(m_start)
    , m_create(CustomButton::filled(QStringLiteral("Create New Sessing"), palette::darkBlue(), {}, QFont::DemiBold,
                                    this))
{
    setObjectName(QStringLiteral("addNewSession"));
    m_create->setObjectName(QStringLiteral("createNewSessionButton"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(40, 30, 40, 30);
    column->setSpacing(20);
    m_startText = addDateRow(column, QStringLiteral("Start Date: "), QStringLiteral("startDate"), &m_start);
    m_endText = addDateRow(column, QStringLiteral("End Date: "), QStringLiteral("endDate"), &m_end);
    column->addWidget(m_create, 0, Qt::AlignHCenter);
    connect(m_create, &QAbstractButton::clicked, this, &AddNewSession::createNewSession);
    showDates();
    new WindowSizeFollower(this, [this] { applySizes(); });
}

QString AddNewSession::dateText(const QDate &date)
{
    return date_text::day(date);
}

CustomText *AddNewSession::addDateRow(QVBoxLayout *column, const QString &label, const QString &name, QDate *date)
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
    choose->setAccessibleDescription(label.trimmed());
    line->addWidget(caption);
    line->addWidget(value);
    line->addStretch(1);
    line->addWidget(choose);
    connect(choose, &QAbstractButton::clicked, this, [this, date] { chooseDate(date); });
    column->addWidget(row);
    return value;
}

void AddNewSession::chooseStartDate()
{
    chooseDate(&m_start);
}

void AddNewSession::chooseEndDate()
{
    chooseDate(&m_end);
}

void AddNewSession::chooseDate(QDate *date)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator || !navigator->isTop(this))
        return;
    const int year = Clock::today().year();
    auto *picker = new DatePickerDialog(Clock::today(), QDate(year, 1, 1), QDate(year + 2, 1, 1));
    connect(picker, &DatePickerDialog::accepted, this, [this, date](const QDate &chosen) {
        *date = chosen;
        showDates();
    });
    navigator->pushDialog(picker, true);
}

void AddNewSession::showDates()
{
    m_startText->setText(dateText(m_start));
    m_endText->setText(dateText(m_end));
}

void AddNewSession::createNewSession()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator || !navigator->isTop(this) || m_created)
        return;
    if (m_end < m_start) {
        AlertDialog::show(*navigator, QStringLiteral("Check Date!"),
                          QStringLiteral("Please make sure that the end date is after the start date!"),
                          {AlertButton{QStringLiteral("Ok")}}, true);
        return;
    }
    confirm();
}

void AddNewSession::confirm()
{
    Navigator *navigator = Navigator::of(this);
    const QPointer<AddNewSession> self(this);
    m_confirmation = AlertDialog::show(
        *navigator, QStringLiteral("Create a new Session"),
        QStringLiteral("Creating a new session means that all the current data will be moved to archive section "
                       "where you won't be able to edit it anymore, and you'll be left with a new empty session. "
                       "Are you sure you want to continue?"),
        {AlertButton{QStringLiteral("Cancel"), palette::errorRed()},
         AlertButton{QStringLiteral("Continue"), palette::standardBlue(),
                     [self] {
                         if (self)
                             self->createSession();
                     },
                     false, true}},
        true);
}

void AddNewSession::createSession()
{
    Navigator *navigator = Navigator::of(this);
    // "Continue" starts the run once, however often it is pressed.
    if (m_creating || m_created || !navigator)
        return;
    m_creating = true;
    ProgressHandle progress = navigator->pushProgressDialog();
    const QString id = FirebaseConnect::newDocumentId();
    const SessionModel session{id, dateText(m_start), dateText(m_end), true};
    whenFinished(
        FirebaseConnect().openSession(id, session.toJson()), this,
        [this, progress]() mutable {
            m_creating = false;
            progress.close();
            // The term exists: nothing on this panel may create it again, whichever way
            // the result below is closed.
            m_created = true;
            m_create->setEnabled(false);
            if (Navigator *here = Navigator::of(this); here && m_confirmation)
                here->removeRoute(m_confirmation);
            showCreated();
        },
        [this, progress](const QString &message) mutable {
            m_creating = false;
            progress.close();
            showFailed(message);
        });
}

void AddNewSession::showCreated()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    // "Ok" closes the result and this panel: back to the dashboard.
    const QPointer<AddNewSession> self(this);
    AlertDialog::show(*navigator, QStringLiteral("Session Created!"),
                      QStringLiteral("A new session has been created successfully!"),
                      {AlertButton{QStringLiteral("Ok"), palette::standardBlue(),
                                   [self, navigator = QPointer<Navigator>(navigator)] {
                                       if (self && navigator)
                                           navigator->removeRoute(self);
                                   }}},
                      true);
}

void AddNewSession::showFailed(const QString &message)
{
    // The confirmation stays below, so the run can be tried again or cancelled.
    if (Navigator *navigator = Navigator::of(this))
        AlertDialog::show(*navigator, QStringLiteral("Error!"), message, {AlertButton{QStringLiteral("Ok")}}, true);
}

void AddNewSession::applySizes()
{
    m_create->setFixedSize(windowWidthFraction(this, 0.2), windowHeightFraction(this, 0.08));
}

} // namespace vantora
