/*
 * Keeps one status line and up to three buttons in step with the latest NextTermOffer. read()
 * fetches the offer without blocking and showOffer() stores it in m_offer and sets the widgets
 * from it; the click handlers later act on that stored copy, so they check it again before doing
 * anything. An undo runs from confirmUndo() through undo() to showUndone(), and both of its
 * outcomes come back to read(). Dialogs and the preview are routes of the Navigator found above
 * the panel, and without one the handlers do nothing.
 */
#include "components/add_new_session_next_term.h"

#include "const/custom_button.h"
#include "const/custom_text.h"
#include "core/services/firebase_connect.h"
#include "toolkit/alert_dialog.h"
#include "toolkit/change_follower.h"
#include "toolkit/confirmation_dialog.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/when_finished.h"
#include "views/next_term_view.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kButtonHeight = 44;

// The singular is used for exactly 1, so 0 takes the plural: "1 change", "0 changes", "3 changes".
QString counted(int count, const QString &one, const QString &many)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

// Width is passed in because the captions differ in length, while the height is shared so that the
// buttons line up in their row.
CustomButton *button(const QString &text, const QString &name, const QColor &color, int width, QWidget *parent)
{
    auto *made = CustomButton::outlined(text, color, QSize(width, kButtonHeight), QFont::DemiBold, parent);
    made->setObjectName(name);
    made->setFontSize(15);
    return made;
}
} // namespace

AddNewSessionNextTerm::AddNewSessionNextTerm(QWidget *parent)
    : QWidget(parent)
    , m_status(new CustomText(QStringLiteral("Reading the terms…"), this))
    , m_changes(button(QStringLiteral("What Changed"), QStringLiteral("rolloverChangesButton"), palette::darkBlue(), 170,
                       this))
    , m_undo(button(QStringLiteral("Undo the Rollover"), QStringLiteral("undoRolloverButton"), palette::errorRed(), 220,
                    this))
    , m_prepare(button(QStringLiteral("Prepare the Next Term"), QStringLiteral("prepareNextTermButton"),
                       palette::darkBlue(), 270, this))
{
    setObjectName(QStringLiteral("nextTermEntry"));
    m_status->setObjectName(QStringLiteral("nextTermStatus"));
    m_status->setOverflow(CustomText::Overflow::Visible);
    m_status->setFontSize(14);
    m_status->setColor(palette::darkBlue());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    column->addWidget(line);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    // The stretch of 1 gives the status text all the width the buttons leave, which also keeps the
    // buttons at the right edge when some are hidden.
    row->addWidget(m_status, 1);
    row->addWidget(m_changes);
    row->addWidget(m_undo);
    row->addWidget(m_prepare);
    column->addLayout(row);
    // Until the first offer arrives nothing can be acted on: two buttons are hidden and "Prepare
    // the Next Term" is visible but disabled.
    m_changes->hide();
    m_undo->hide();
    m_prepare->setEnabled(false);
    connect(m_prepare, &QAbstractButton::clicked, this, &AddNewSessionNextTerm::prepare);
    connect(m_undo, &QAbstractButton::clicked, this, &AddNewSessionNextTerm::confirmUndo);
    connect(m_changes, &QAbstractButton::clicked, this, &AddNewSessionNextTerm::showChanges);
    // The offer depends on records in these collections, so a change in them reads it again; an
    // edit made elsewhere can turn an undoable rollover into one that only shows its changes.
    new ChangeFollower(this,
                       {SessionModel::collection(), GroupModel::collection(), StudentModel::collection(),
                        PaymentModel::collection(), GradeModel::collection(), rolloverCollection()},
                       [this] { read(); });
    // Requests the first offer; "Reading the terms…" stays on screen until it or an error arrives.
    read();
}

// Reads can overlap, since the constructor, the follower and a finished undo can each start one.
// For that reason each call hands whenFinished a fresh value from m_reads.
void AddNewSessionNextTerm::read()
{
    whenFinished(
        FirebaseConnect().getNextTermOffer(), this, m_reads.next(),
        [this](const NextTermOffer &offer) { showOffer(offer); },
        [this](const QString &message) {
            // A failed read withdraws all three actions but leaves m_offer as it was. The next
            // successful read brings the buttons back through showOffer().
            m_status->setText(QStringLiteral("Error: ") + message);
            m_prepare->setEnabled(false);
            m_undo->hide();
            m_changes->hide();
        });
}

// Preparing depends only on termIsCurrent, whatever the last rollover allows. Undo and "What
// Changed" exclude each other: the first needs canUndo(), the second a rollover that exists but
// cannot be undone.
void AddNewSessionNextTerm::showOffer(const NextTermOffer &offer)
{
    // Stored before the widgets change, because the click handlers read m_offer and not this
    // argument.
    m_offer = offer;
    const RolloverUndoOffer &last = offer.lastRollover;
    m_prepare->setEnabled(offer.termIsCurrent);
    m_undo->setVisible(last.canUndo());
    m_changes->setVisible(last.exists() && !last.canUndo());
    // The last rollover takes precedence over the state of the term, so the text can speak of an
    // undo while "Prepare the Next Term" is enabled too. The arg() overload with several values
    // replaces all places in one pass, so a "%1" inside a name is left as it is.
    if (last.canUndo())
        m_status->setText(QStringLiteral("The rollover of %1 by %2 (the term %3) can be undone.")
                              .arg(last.madeAt, last.madeBy, last.newTerm));
    else if (last.exists())
        m_status->setText(QStringLiteral("The rollover of %1 can no longer be undone: %2 since.")
                              .arg(last.madeAt, counted(int(last.changes.size()), QStringLiteral("change"), QStringLiteral("changes"))));
    else if (offer.termIsCurrent)
        m_status->setText(QStringLiteral("Or carry this term's groups and students forward into the next term."));
    else
        m_status->setText(QStringLiteral("Once a term is current, its groups can be carried forward into the next."));
}

// Being public, this can be called without the button, so it repeats the button's condition. It
// also stops when another route, such as the undo question, lies over the panel.
void AddNewSessionNextTerm::prepare()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator || !navigator->isTop(this) || !m_offer.termIsCurrent)
        return;
    // The preview replaces the panel.
    navigator->removeRoute(this);
    // Uses the pointer fetched at the start, since the panel is no longer a route here and could
    // not be relied on to find its Navigator.
    navigator->push(new NextTermView);
}

void AddNewSessionNextTerm::showChanges()
{
    Navigator *navigator = Navigator::of(this);
    // A reference into m_offer, which a later showOffer() overwrites. It is used only while the
    // dialog is built and is not captured by the lambda below.
    const RolloverUndoOffer &last = m_offer.lastRollover;
    if (!navigator || !last.exists())
        return;
    auto *ok = CustomButton::outlined(QStringLiteral("Ok"), palette::darkBlue(), QSize(110, 50));
    ok->setObjectName(QStringLiteral("rolloverChangesOk"));
    // The changes are listed one per line, between the sentence that introduces them and the
    // backup advice.
    QWidget *dialog = ConfirmationDialog::show(
        *navigator, QStringLiteral("Why the Rollover Cannot Be Undone"),
        QStringLiteral("Since the rollover of %1, what it wrote was changed:\n%2\n\n%3")
            .arg(last.madeAt, last.changes.join(u'\n'), last.backupAdvice),
        {ok}, true);
    // The dialog may be gone by the time the click is handled; a QPointer is null then and the
    // removal is skipped.
    connect(ok, &QAbstractButton::clicked, this, [navigator = QPointer<Navigator>(navigator), dialog = QPointer<QWidget>(dialog)] {
        if (navigator && dialog)
            navigator->removeRoute(dialog);
    });
}

// Only asks; the write starts in undo(). The isTop() check keeps a second press from stacking
// another question on the first.
void AddNewSessionNextTerm::confirmUndo()
{
    Navigator *navigator = Navigator::of(this);
    const RolloverUndoOffer &last = m_offer.lastRollover;
    if (!navigator || !navigator->isTop(this) || !last.canUndo())
        return;
    auto *cancel = CustomButton::outlined(QStringLiteral("Cancel"), palette::darkBlue(), QSize(130, 50));
    cancel->setObjectName(QStringLiteral("cancelUndoButton"));
    auto *undoButton = CustomButton::filled(QStringLiteral("Undo"), palette::errorRed(), QSize(130, 50), QFont::DemiBold);
    undoButton->setObjectName(QStringLiteral("confirmUndoButton"));
    // The counts go through counted(), so 1 group and 12 students read "the 1 group" and "the 12
    // students".
    QWidget *dialog = ConfirmationDialog::show(
        *navigator, QStringLiteral("Undo the Rollover"),
        QStringLiteral("The term %1 and the %2 the rollover of %3 created are removed, the term before it is current "
                       "again and the %4 it moved go back to the groups they were in. Nothing else is changed.")
            .arg(last.newTerm, counted(last.groupsCreated, QStringLiteral("group"), QStringLiteral("groups")),
                 last.madeAt, counted(last.studentsChanged, QStringLiteral("student"), QStringLiteral("students"))),
        {cancel, undoButton}, true, undoButton);
    const QPointer<QWidget> confirmation(dialog);
    connect(cancel, &QAbstractButton::clicked, this, [navigator = QPointer<Navigator>(navigator), confirmation] {
        if (navigator && confirmation)
            navigator->removeRoute(confirmation);
    });
    // The question is not closed on the press. It stays under the progress dialog until undo() has
    // an outcome and removes it.
    connect(undoButton, &QAbstractButton::clicked, this, [this, confirmation] { undo(confirmation); });
}

// Writes the undo behind a progress dialog, then removes the question and reports the outcome.
// `confirmation` may be null if the question has already gone.
void AddNewSessionNextTerm::undo(QWidget *confirmation)
{
    Navigator *navigator = Navigator::of(this);
    // "Undo" starts the write once, however often it is pressed.
    if (!navigator || m_undoing)
        return;
    // Set before the write starts and cleared in both outcomes, so a failed undo can be tried
    // again.
    m_undoing = true;
    m_progress = navigator->pushProgressDialog();
    // The write takes time and the question may be destroyed meanwhile, so the callbacks hold a
    // QPointer instead of the raw pointer.
    const QPointer<QWidget> asked(confirmation);
    whenFinished(
        FirebaseConnect().undoRollover(m_offer.lastRollover.rolloverId), this,
        [this, asked] {
            // Takes the dialogs down in the reverse order of their opening, progress first and
            // then the question, before showUndone() puts up its alert.
            m_undoing = false;
            m_progress.close();
            if (Navigator *here = Navigator::of(this); here && asked)
                here->removeRoute(asked);
            showUndone();
        },
        [this, asked](const QString &message) {
            m_undoing = false;
            // Here the question goes first, and the progress dialog is then closed with the error
            // message.
            if (Navigator *here = Navigator::of(this); here && asked)
                here->removeRoute(asked);
            m_progress.closeWithError(message);
            // The offer may no longer match the stored data after a failed write, so it is fetched
            // again.
            read();
        });
}

// Starts the refresh before showing the alert but does not wait for it, so the status text may
// change while the alert is open.
void AddNewSessionNextTerm::showUndone()
{
    read();
    if (Navigator *navigator = Navigator::of(this))
        AlertDialog::show(*navigator, QStringLiteral("Rollover Undone"),
                          QStringLiteral("The term that had ended is the current one again, with its groups and "
                                         "students as they were."),
                          {AlertButton{QStringLiteral("Ok")}}, true);
}

} // namespace vantora
