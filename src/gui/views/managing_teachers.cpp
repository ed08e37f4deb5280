#include "views/managing_teachers.h"

#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/load_state_view.h"
#include "core/services/firebase_connect.h"
#include "route_arguments.h"
#include "route_names.h"
#include "toolkit/confirmation_dialog.h"
#include "toolkit/error_alert.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/snack_bar.h"
#include "toolkit/when_finished.h"
#include "toolkit/window_size_follower.h"
#include "views/managing_teachers_card.h"
#include "window_metrics.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kCardGap = 30;
constexpr int kNoteMilliseconds = 6000;
const QSize kDialogButtonSize(100, 50);
} // namespace

ManagingTeachers::ManagingTeachers(QWidget *parent)
    : QWidget(parent), m_state(new LoadStateView(this)), m_scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("managingTeachers"));
    m_scroll->setObjectName(QStringLiteral("teachersList"));
    m_scroll->setAccessibleName(tr("Teachers"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_state->setContent(m_scroll);
    m_state->message()->setObjectName(QStringLiteral("teachersMessage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_state);
    new WindowSizeFollower(this, [this] { applySizes(); });
    read();
}

void ManagingTeachers::read()
{
    m_state->showLoading();
    whenFinished(
        FirebaseConnect().getTeachers(), this, m_reads.next(),
        [this](const QList<TeacherModel> &teachers) { showTeachers(teachers); },
        [this](const QString &message) { m_state->showError(message); });
}

void ManagingTeachers::showTeachers(const QList<TeacherModel> &teachers)
{
    m_teachers = teachers;
    m_cards.clear();
    // A new page of cards replaces the old one, which goes with its cards.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("teachersPage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, kCardGap, 0, kCardGap);
    column->setSpacing(kCardGap);
    for (int row = 0; row < teachers.size(); ++row) {
        auto *card = new ManagingTeachersCard(teachers[row], page);
        connect(card, &ManagingTeachersCard::editPressed, this, [this, row] { editTeacher(row); });
        connect(card, &ManagingTeachersCard::deletePressed, this, [this, row] { confirmDeletion(row); });
        column->addWidget(card, 0, Qt::AlignHCenter);
        m_cards.append(card);
    }
    column->addStretch(1);
    applySizes();
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater();
    m_scroll->setWidget(page);
    m_state->showContent();
}

void ManagingTeachers::editTeacher(int row)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator || row < 0 || row >= m_teachers.size())
        return;
    m_readWhenUncovered = true;
    connect(navigator, &Navigator::topChanged, this, &ManagingTeachers::readAgainWhenUncovered, Qt::UniqueConnection);
    navigator->pushNamed(routes::editTeacher(), QVariant::fromValue(m_teachers[row]));
}

void ManagingTeachers::readAgainWhenUncovered()
{
    // The form may have changed the teacher; what the list shows must be what is stored.
    Navigator *navigator = Navigator::of(this);
    if (m_readWhenUncovered && navigator && navigator->isTop(this)) {
        m_readWhenUncovered = false;
        read();
    }
}

void ManagingTeachers::confirmDeletion(int row)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator || row < 0 || row >= m_teachers.size())
        return;
    const TeacherModel teacher = m_teachers[row];
    CustomButton *yes = CustomButton::outlined(QStringLiteral("Yes"), Qt::black, kDialogButtonSize);
    yes->setObjectName(QStringLiteral("confirmDeleteTeacher"));
    CustomButton *cancel = CustomButton::filled(QStringLiteral("Cancel"), palette::errorRed(), kDialogButtonSize);
    cancel->setObjectName(QStringLiteral("cancelDeleteTeacher"));
    ConfirmationDialog *dialog = ConfirmationDialog::show(
        *navigator, QStringLiteral("Delete teacher"),
        QStringLiteral("Are you sure you want to delete ") + teacher.name.value_or(QString()), {yes, cancel}, true);
    connect(yes, &QAbstractButton::clicked, this, [this, teacher, dialog] { deleteTeacher(teacher, dialog); });
    connect(cancel, &QAbstractButton::clicked, dialog, [navigator, dialog] { navigator->removeRoute(dialog); });
}

QString ManagingTeachers::deletionNote(const TeacherDeletion &outcome)
{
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
    m_deleting = true;
    // The navigator outlives the view: a deletion that ended the sign-in must reach the
    // login screen even when the view has gone meanwhile.
    const QPointer<ManagingTeachers> self(this);
    const QPointer<QWidget> dialog(confirmation);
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
            if (outcome.signedOut)
                navigator->pushNamedAndRemoveAll(routes::loginScreen());
            else
                finish();
            const QString note = deletionNote(outcome);
            if (!note.isEmpty() && navigator->host())
                SnackBar::show(navigator->host(), note, kNoteMilliseconds, palette::darkBlue());
        },
        [navigator, finish](const QString &message) {
            finish();
            if (navigator->host())
                showErrorAlert(navigator->host(), message);
        });
}

void ManagingTeachers::applySizes()
{
    const int width = windowWidthFraction(this, 0.5);
    for (ManagingTeachersCard *card : std::as_const(m_cards))
        card->setFixedWidth(width);
}

} // namespace vantora
