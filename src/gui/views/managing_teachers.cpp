/*
 * Lists the teachers as cards that can be edited or deleted, and exports them as a table. The list
 * is replaced through read and then showTeachers, which keeps the current teacher and the scroll
 * position. A press on a card goes through pressCardAction either to the edit form, after which
 * the list is read again once this view is back on top, or to a confirmation and then
 * deleteTeacher. The deletion's callbacks hang on the navigator and not on this view, so they
 * check that the view still exists before touching it.
 */
#include "views/managing_teachers.h"

#include "components/list_export.h"
#include "core/services/list_sheets.h"

#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/load_state_view.h"
#include "core/services/firebase_connect.h"
#include "route_arguments.h"
#include "route_names.h"
#include "toolkit/card_list_view.h"
#include "toolkit/confirmation_dialog.h"
#include "toolkit/error_alert.h"
#include "toolkit/change_follower.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/snack_bar.h"
#include "toolkit/when_finished.h"
#include "toolkit/window_size_follower.h"
#include "views/managing_teachers_delegate.h"
#include "views/managing_teachers_model.h"
#include "window_metrics.h"

#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kNoteMilliseconds = 6000;
const QSize kDialogButtonSize(100, 50);
} // namespace

// The delegate is built from the list's viewport. Members are initialised in the order they are
// declared, so m_list has to be declared before m_delegate.
ManagingTeachers::ManagingTeachers(QWidget *parent)
    : QWidget(parent)
    , m_state(new LoadStateView(this))
    , m_list(new CardListView(this))
    , m_model(new ManagingTeachersModel(this))
    , m_delegate(new ManagingTeachersDelegate(m_list->viewport(), this))
{
    setObjectName(QStringLiteral("managingTeachers"));
    m_list->setObjectName(QStringLiteral("teachersList"));
    m_list->setAccessibleName(tr("Teachers"));
    m_list->setFrameShape(QFrame::NoFrame);
    // The cards lie on the window's own colour, not on a list's white.
    QPalette colours = m_list->palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Window));
    m_list->setPalette(colours);
    m_list->setModel(m_model);
    m_list->setCardDelegate(m_delegate);
    connect(m_list, &CardListView::actionPressed, this,
            [this](const QModelIndex &index, int action) { pressCardAction(index.row(), action); });
    m_state->setContent(m_list);
    m_state->message()->setObjectName(QStringLiteral("teachersMessage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_state);
    // The table is made from the teachers the model holds when the function is called, not from
    // those present now.
    layout->addWidget(ListExport::forTable(this, QStringLiteral("teachers"),
                                           [this] { return ListSheets::teachers(teachers()); }),
                      0, Qt::AlignRight);
    new WindowSizeFollower(this, [this] { applySizes(); });
    new ChangeFollower(this, {TeacherModel::collection()}, [this] { read(); });
    read();
}

// Refers to the model's own list, which the next read replaces; a teacher needed for longer must
// be copied, as confirmDeletion does.
const QList<TeacherModel> &ManagingTeachers::teachers() const
{
    return m_model->teachers();
}

void ManagingTeachers::read()
{
    // A reread after a change keeps the list shown until the answer replaces it.
    if (m_state->state() != LoadStateView::State::Content)
        m_state->showLoading();
    whenFinished(
        FirebaseConnect().getTeachers(), this, m_reads.next(),
        [this](const QList<TeacherModel> &teachers) { showTeachers(teachers); },
        [this](const QString &message) { m_state->showError(message); });
}

void ManagingTeachers::showTeachers(const QList<TeacherModel> &teachers)
{
    // The same teacher stays current, and the list where it was scrolled to.
    const int position = m_list->verticalScrollBar()->value();
    const int row = m_list->currentIndex().row();
    // Taken before the model changes, while the row still refers to the old list. The row is -1
    // when nothing is current. The id is kept and not the row, since a teacher at row 2 moves to
    // row 1 when one above is deleted.
    const OptionalText current = row >= 0 && row < this->teachers().size() ? this->teachers()[row].id : std::nullopt;
    m_model->setTeachers(teachers);
    m_state->showContent();
    // Without an id the loop does not start; otherwise a teacher lacking an id would match an
    // empty one.
    for (int i = 0; current && i < teachers.size(); ++i) {
        if (teachers[i].id == current)
            m_list->setCurrentIndex(m_model->index(i));
    }
    // Laid out at once so that the scroll bar has its new range before the value is set, as a
    // value beyond the range is cut off. Setting it last also undoes any scrolling caused by the
    // new current index.
    m_list->doItemsLayout();
    m_list->verticalScrollBar()->setValue(position);
}

void ManagingTeachers::pressCardAction(int row, int action)
{
    if (action == ManagingTeachersDelegate::Edit)
        editTeacher(row);
    else if (action == ManagingTeachersDelegate::Delete)
        confirmDeletion(row);
}

void ManagingTeachers::editTeacher(int row)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator || row < 0 || row >= teachers().size())
        return;
    // Set before the push, so that the flag is in place whenever the top route changes.
    m_readWhenUncovered = true;
    // Editing several times keeps one connection. This works because the slot is a member
    // function; Qt cannot compare lambdas for uniqueness.
    connect(navigator, &Navigator::topChanged, this, &ManagingTeachers::readAgainWhenUncovered, Qt::UniqueConnection);
    navigator->pushNamed(routes::editTeacher(), QVariant::fromValue(teachers()[row]));
}

void ManagingTeachers::readAgainWhenUncovered()
{
    // The form may have changed the teacher; what the list shows must be what is stored.
    Navigator *navigator = Navigator::of(this);
    // The signal also comes when another route is on top, for instance as the form opens. The flag
    // then stays set until this view is uncovered, and clearing it limits each edit to one reread.
    if (m_readWhenUncovered && navigator && navigator->isTop(this)) {
        m_readWhenUncovered = false;
        read();
    }
}

void ManagingTeachers::confirmDeletion(int row)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator || row < 0 || row >= teachers().size())
        return;
    // A copy, because the list may be read again while the dialog is open and the row could then
    // be another teacher.
    const TeacherModel teacher = teachers()[row];
    CustomButton *yes = CustomButton::outlined(QStringLiteral("Yes"), Qt::black, kDialogButtonSize);
    yes->setObjectName(QStringLiteral("confirmDeleteTeacher"));
    CustomButton *cancel = CustomButton::filled(QStringLiteral("Cancel"), palette::errorRed(), kDialogButtonSize);
    cancel->setObjectName(QStringLiteral("cancelDeleteTeacher"));
    ConfirmationDialog *dialog = ConfirmationDialog::show(
        *navigator, QStringLiteral("Delete teacher"),
        QStringLiteral("Are you sure you want to delete ") + teacher.name.value_or(QString()), {yes, cancel}, true,
        yes);
    // Tied to this view, as the deletion needs it, whereas Cancel below needs just the navigator
    // and the dialog.
    connect(yes, &QAbstractButton::clicked, this, [this, teacher, dialog] { deleteTeacher(teacher, dialog); });
    connect(cancel, &QAbstractButton::clicked, dialog, [navigator, dialog] { navigator->removeRoute(dialog); });
}

QString ManagingTeachers::deletionNote(const TeacherDeletion &outcome)
{
    // Being signed out comes first, so when both cases apply that is the one told. An empty text
    // means there is nothing to show.
    if (outcome.signedOut)
        return tr("The deleted teacher's account was the one signed in, so you have been signed out.");
    if (outcome.account == TeacherDeletion::Account::KeptForAdministrator)
        return tr("The teacher was deleted. The sign-in stays, since its address is listed as an administrator.");
    return {};
}

void ManagingTeachers::deleteTeacher(const TeacherModel &teacher, QWidget *confirmation)
{
    Navigator *navigator = Navigator::of(this);
    // A second "Yes" while the first is on its way would only fail.
    if (!navigator || m_deleting)
        return;
    // Reset in `finish`, once the outcome is known; an outcome that signs the user out leaves it
    // set, as the login screen then replaces every route.
    m_deleting = true;
    // The navigator outlives the view: a deletion that ended the sign-in must reach the
    // login screen even when the view has gone meanwhile.
    const QPointer<ManagingTeachers> self(this);
    const QPointer<QWidget> dialog(confirmation);
    // Shared by success and failure, and holds its values by copy because it runs after this
    // method has returned. The pointers turn null if the view or the dialog is destroyed first,
    // and each is checked by itself.
    auto finish = [navigator, self, dialog] {
        if (self) {
            self->m_deleting = false;
            self->read();
        }
        if (dialog)
            navigator->removeRoute(dialog);
    };
    whenFinished(
        FirebaseConnect().deleteTeacher(teacher.id.value_or(QString())), navigator,
        [navigator, finish](const TeacherDeletion &outcome) {
            // The login screen takes the place of all routes, so there is no list to read again
            // and no dialog to remove one by one.
            if (outcome.signedOut)
                navigator->pushNamedAndRemoveAll(routes::loginScreen());
            else
                finish();
            // Shown on the navigator's host after any change of route, so the note does not depend
            // on this view still being there.
            const QString note = deletionNote(outcome);
            if (!note.isEmpty() && navigator->host())
                SnackBar::show(navigator->host(), note, kNoteMilliseconds, palette::darkBlue());
        },
        [navigator, finish](const QString &message) {
            // The dialog goes and the flag is cleared before the alert, so that the deletion can
            // be tried again.
            finish();
            if (navigator->host())
                showErrorAlert(navigator->host(), message);
        });
}

void ManagingTeachers::applySizes()
{
    m_delegate->setCardWidth(windowWidthFraction(this, 0.5));
    // The rows take their new size from the delegate.
    m_list->doItemsLayout();
}

} // namespace vantora
