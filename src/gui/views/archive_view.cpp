/*
 * Builds the archive screen, where a search swaps the End Session button for the list of a group's
 * students, and where the running session can be ended before that first search. Student reads run
 * from the selectors through a ticketed backend call into the model, which feeds both the card
 * list and the export. Ending a session runs from a confirmation dialog through a write behind a
 * progress dialog to a closing message. Backend results come back through whenFinished, so the
 * handlers may use the view directly.
 */
#include "views/archive_view.h"

#include "components/list_export.h"
#include "core/services/list_sheets.h"

#include "views/archive_view_students_model.h"
#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/label_value_card_delegate.h"
#include "const/load_state_view.h"
#include "toolkit/alert_dialog.h"
#include "toolkit/card_list_view.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/progress_handle.h"
#include "toolkit/snack_bar.h"
#include "toolkit/when_finished.h"
#include "toolkit/window_size_follower.h"
#include "views/archive_view_selectors.h"
#include "window_metrics.h"

#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kSnackBarMilliseconds = 3000;
// Shown both when no group is chosen and when the chosen group comes back empty.
const QString kNoStudents = QStringLiteral("No Students were enrolled in this group");
} // namespace

ArchiveView::ArchiveView(QWidget *parent)
    : QWidget(parent)
    , m_selectors(new ArchiveViewSelectors(this))
    , m_endSession(CustomButton::filled(QStringLiteral("End Session"), palette::errorRed(), {}, QFont::DemiBold, this))
    , m_students(new LoadStateView(this))
    , m_model(new ArchiveViewStudentsModel(this))
    , m_cards(new LabelValueCardDelegate(this, 0.4, 150, 20, this))
    , m_list(new CardListView(this))
{
    setObjectName(QStringLiteral("archiveView"));
    m_list->setAccessibleName(QStringLiteral("Students of the group"));
    // Lets the view measure one card and reuse its size for the rest, which holds only while every
    // card has the same height.
    m_list->setUniformItemSizes(true);
    m_list->setModel(m_model);
    m_list->setCardDelegate(m_cards);
    m_endSession->setObjectName(QStringLiteral("endSessionButton"));
    m_students->setObjectName(QStringLiteral("archiveStudents"));
    m_students->message()->setObjectName(QStringLiteral("archiveStudentsMessage"));
    m_list->setObjectName(QStringLiteral("archiveStudentList"));
    m_students->setContent(m_list);
    // Stays hidden until the first search, when search() shows it in place of End Session.
    m_students->hide();
    // The controls stay at the top whether the students are shown or not.
    m_selectors->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 10);
    column->setSpacing(20);
    column->addWidget(m_selectors);
    column->addWidget(m_endSession, 0, Qt::AlignHCenter);
    column->addWidget(m_students, 1);
    column->addWidget(ListExport::forTable(this, QStringLiteral("archive"),
                                           [this] {
                                               // Rows are gathered when the export asks for them,
                                               // not when the button is built, so the sheet follows
                                               // the model's current rows and order.
                                               QList<ArchiveStudent> shown;
                                               for (int row = 0; row < m_model->rowCount(); ++row)
                                                   shown.append(m_model->studentAt(row));
                                               return ListSheets::archive(shown);
                                           }),
                      0, Qt::AlignRight);
    column->addStretch(0);

    connect(m_selectors, &ArchiveViewSelectors::searchPressed, this, &ArchiveView::search);
    // Before the first search a changed selection reads nothing; afterwards each change reloads
    // the list without another press.
    connect(m_selectors, &ArchiveViewSelectors::selectionChanged, this, [this] {
        if (m_searched)
            readStudents();
    });
    connect(m_endSession, &QAbstractButton::clicked, this, &ArchiveView::confirmEndSession);
    new WindowSizeFollower(this, [this] { applySizes(); });
}

void ArchiveView::search()
{
    // Runs on the first search only. Nothing here resets the flag, so End Session stays hidden
    // from then on.
    if (!m_searched) {
        m_searched = true;
        m_endSession->hide();
        m_students->show();
    }
    readStudents();
}

void ArchiveView::readStudents()
{
    // Taken before the empty-group check, so that an earlier read still on its way is outdated too
    // and cannot replace the message with another group's students.
    const LatestAnswer::Ticket ticket = m_studentReads.next();
    // Without a chosen group there is no group to find.
    if (m_selectors->groupId().isEmpty()) {
        m_students->showMessage(kNoStudents);
        return;
    }
    m_students->showLoading();
    whenFinished(
        FirebaseConnect().getArchiveStudents(m_selectors->groupId()), this, ticket,
        [this](const QList<ArchiveStudent> &students) { showStudents(students); },
        [this](const QString &) { m_students->showError(); });
}

void ArchiveView::showStudents(const QList<ArchiveStudent> &students)
{
    // The model is filled even with an empty list, which clears the rows of the previous group.
    m_model->setStudents(students);
    if (students.isEmpty()) {
        m_students->showMessage(kNoStudents);
        return;
    }
    // Gives keyboard users a starting row. It comes after the empty check because row 0 must
    // exist.
    m_list->setCurrentIndex(m_model->index(0));
    m_students->showContent();
}

void ArchiveView::confirmEndSession()
{
    Navigator *navigator = Navigator::of(this);
    // Asks only while this page is the top route, so a confirmation is not stacked over another
    // open dialog.
    if (!navigator || !navigator->isTop(this))
        return;
    // The dialog belongs to the navigator's stack rather than to this view, so its button checks
    // that the view still exists.
    const QPointer<ArchiveView> self(this);
    m_confirmation = AlertDialog::show(*navigator, QStringLiteral("Are you sure?"),
                                       QStringLiteral("Are you sure you want to end this session?"),
                                       {AlertButton{QStringLiteral("Confirm"), Qt::black,
                                                    [self] {
                                                        if (self)
                                                            self->endSession();
                                                    },
                                                    false, true},
                                        AlertButton{QStringLiteral("Cancel"), palette::errorRed()}});
}

void ArchiveView::endSession()
{
    Navigator *navigator = Navigator::of(this);
    // A second "Confirm" while the first is on its way does nothing.
    if (m_ending || !navigator)
        return;
    // Both outcomes below reset this flag, otherwise no later attempt could start. If the view is
    // gone neither handler runs, and the flag has gone with it.
    m_ending = true;
    // Each handler keeps its own copy of the handle; copies close the same dialog.
    ProgressHandle progress = navigator->pushProgressDialog();
    whenFinished(
        FirebaseConnect().endCurrentSession(), this,
        [this, progress](int ended) mutable {
            m_ending = false;
            progress.close();
            showEnded(ended);
        },
        [this, progress](const QString &message) mutable {
            // The confirmation stays open under the error, to try again or cancel.
            m_ending = false;
            progress.closeWithError(message);
        });
}

void ArchiveView::showEnded(int ended)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    // The confirmation was left open during the write and is removed by its widget, wherever it
    // lies in the stack, before the result is shown.
    if (m_confirmation)
        navigator->removeRoute(m_confirmation);
    // A successful call can still have ended nothing; the past sessions are then unchanged and are
    // not read again.
    if (ended == 0) {
        AlertDialog::show(*navigator, QStringLiteral("No Open Session"),
                          QStringLiteral("No session is open, so there is no session to end."),
                          {AlertButton{QStringLiteral("Ok")}});
        return;
    }
    SnackBar::show(this, QStringLiteral("The session has ended."), kSnackBarMilliseconds, palette::successGreen());
    // The ended session is now a past one.
    m_selectors->readSessions();
}

void ArchiveView::applySizes()
{
    // In a window of 1200 by 800 pixels the button becomes 180 by 56, and the student area below
    // may grow to 640.
    m_endSession->setFixedSize(windowWidthFraction(this, 0.15), windowHeightFraction(this, 0.07));
    // At most 80 % of the window's height: the page below the title bar has less.
    m_students->setMaximumHeight(windowHeightFraction(this, 0.8));
}

} // namespace vantora
