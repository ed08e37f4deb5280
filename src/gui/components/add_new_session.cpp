/*
 * Runs the creation of a session as a chain: createNewSession() checks the dates, confirm() asks,
 * createSession() writes, then showCreated() or showFailed() reports. The dates live in TermDates,
 * and dialogs go through the Navigator found from this widget. Two flags guard the chain:
 * m_creating covers a write under way, and m_created blocks another one after success. Callbacks
 * that run later hold QPointers or look the Navigator up again, since the panel may be gone by
 * then.
 */
#include "components/add_new_session.h"

#include "components/add_new_session_next_term.h"
#include "components/term_dates.h"
#include "const/custom_button.h"
#include "core/services/firebase_connect.h"
#include "toolkit/alert_dialog.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/progress_handle.h"
#include "toolkit/when_finished.h"
#include "toolkit/window_size_follower.h"
#include "window_metrics.h"

#include <QVBoxLayout>

namespace vantora {

AddNewSession::AddNewSession(QWidget *parent)
    : QWidget(parent)
    , m_dates(new TermDates(this))
    , m_create(CustomButton::filled(QStringLiteral("Create New Sessing"), palette::darkBlue(), {}, QFont::DemiBold,
                                    this))
    , m_nextTerm(new AddNewSessionNextTerm(this))
{
    setObjectName(QStringLiteral("addNewSession"));
    m_create->setObjectName(QStringLiteral("createNewSessionButton"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(40, 30, 40, 30);
    column->setSpacing(20);
    column->addWidget(m_dates);
    column->addWidget(m_create, 0, Qt::AlignHCenter);
    column->addWidget(m_nextTerm);
    connect(m_create, &QAbstractButton::clicked, this, &AddNewSession::createNewSession);
    new WindowSizeFollower(this, [this] { applySizes(); });
}

QDate AddNewSession::startDate() const
{
    return m_dates->startDate();
}

QDate AddNewSession::endDate() const
{
    return m_dates->endDate();
}

QString AddNewSession::dateText(const QDate &date)
{
    return TermDates::dateText(date);
}

void AddNewSession::chooseStartDate()
{
    m_dates->chooseStartDate();
}

void AddNewSession::chooseEndDate()
{
    m_dates->chooseEndDate();
}

void AddNewSession::createNewSession()
{
    Navigator *navigator = Navigator::of(this);
    // Nothing happens unless this panel is on top, so a further click cannot stack a second
    // confirmation over the first.
    if (!navigator || !navigator->isTop(this) || m_created)
        return;
    if (m_dates->checkDates())
        confirm();
}

void AddNewSession::confirm()
{
    // Used below without a null check: createNewSession(), the one caller, has just made it.
    Navigator *navigator = Navigator::of(this);
    // The dialog may outlive this panel, so its button holds a guarded pointer that turns null
    // when the panel is deleted, instead of a bare this.
    const QPointer<AddNewSession> self(this);
    // Kept so that createSession() can take the confirmation away after a success. The member is a
    // QPointer, so it becomes null by itself if the dialog is deleted earlier.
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
    // Set before the write starts and cleared by both callbacks, so a second press of "Continue"
    // during the run returns at the check above.
    m_creating = true;
    ProgressHandle progress = navigator->pushProgressDialog();
    // The id is chosen before the write because it serves both as the argument of openSession()
    // and inside the session itself. A new try after a failure takes a new id.
    const QString id = FirebaseConnect::newDocumentId();
    // The dates are read from TermDates at this moment; no copy is kept from the earlier check.
    const SessionModel session{id, dateText(startDate()), dateText(endDate()), true};
    whenFinished(
        FirebaseConnect().openSession(id, session.toJson()), this,
        [this, progress]() mutable {
            m_creating = false;
            progress.close();
            // The term exists: nothing on this panel may create it again, whichever way
            // the result below is closed.
            m_created = true;
            m_create->setEnabled(false);
            // The confirmation is removed before the result is shown, so that it does not remain
            // between the result and this panel. The Navigator is looked up again because the
            // write finished some time after the one above was found.
            if (Navigator *here = Navigator::of(this); here && m_confirmation)
                here->removeRoute(m_confirmation);
            showCreated();
        },
        [this, progress](const QString &message) mutable {
            // m_created stays false and the button stays enabled, so "Continue" can start another
            // run.
            m_creating = false;
            progress.close();
            showFailed(message);
        });
}

void AddNewSession::showCreated()
{
    // Without a Navigator the message is skipped, but the session has been created all the same.
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    // "Ok" closes the result and this panel: back to the dashboard.
    const QPointer<AddNewSession> self(this);
    AlertDialog::show(*navigator, QStringLiteral("Session Created!"),
                      QStringLiteral("A new session has been created successfully!"),
                      {AlertButton{QStringLiteral("Ok"), palette::standardBlue(),
                                   [self, navigator = QPointer<Navigator>(navigator)] {
                                       // Both pointers are checked because the click comes later,
                                       // when the panel or the Navigator may already be deleted.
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

// Run by the WindowSizeFollower set up in the constructor. The size is fixed, so the layout does
// not stretch the button.
void AddNewSession::applySizes()
{
    m_create->setFixedSize(windowWidthFraction(this, 0.2), windowHeightFraction(this, 0.08));
}

} // namespace vantora
