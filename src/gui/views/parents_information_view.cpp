/*
 * Shows the parents of one student in a card, with a payment button under the details and the
 * family's account at the bottom. Family data comes in through readParent, which picks what
 * m_state shows, and goes on to showParent, which fills the lines built once by buildDetails and
 * keeps the record for the editor. A payment runs from openPaymentDialog to pay and ends in
 * closePaymentDialog or paymentFailed. m_paying belongs to the page and not to the dialog, so it
 * still holds when the dialog is closed during a write.
 */
#include "views/parents_information_view.h"

#include "const/custom_button.h"
#include "const/custom_information_display.h"
#include "const/custom_text.h"
#include "const/form_card.h"
#include "const/icon_button.h"
#include "const/load_state_view.h"
#include "core/services/firebase_connect.h"
#include "toolkit/change_follower.h"
#include "toolkit/error_alert.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/when_finished.h"
#include "views/edit_parent.h"
#include "views/family_account_panel.h"
#include "views/session_payment_dialog.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vantora {

namespace {
const QString kNoParent = QStringLiteral("No parent is recorded for this student");
constexpr int kEditIconSize = 26;
} // namespace

// The page keeps its own copy of the student, and each read takes the parent's id from that copy.
// The order matters: buildDetails has to run before readParent, because showParent writes into the
// lines it creates.
ParentsInformationView::ParentsInformationView(const StudentModel &student, QWidget *parent)
    : QWidget(parent), m_student(student), m_state(new LoadStateView)
{
    setObjectName(QStringLiteral("parentsInformationView"));
    auto *frame = new FormCard(this);
    frame->setObjectName(QStringLiteral("parentInformationCard"));
    frame->setRadius(20);
    auto *inside = new QVBoxLayout(frame);
    // m_state was created without a parent widget; adding it to the frame's layout makes the frame
    // its owner.
    inside->addWidget(m_state);
    m_state->message()->setObjectName(QStringLiteral("parentInformationMessage"));
    m_state->setContent(buildDetails());
    // Below the parent's details, not among them: a payment does not need the parent, so
    // it can be made also when the parent is missing or can't be read.
    m_paySession = CustomButton::outlined(QStringLiteral("Pay Session"), palette::successGreen(), QSize(150, 50),
                                          QFont::Normal, frame);
    m_paySession->setObjectName(QStringLiteral("paySessionButton"));
    connect(m_paySession, &QAbstractButton::clicked, this, &ParentsInformationView::openPaymentDialog);
    auto *payRow = new QHBoxLayout;
    payRow->setContentsMargins(30, 0, 30, 20);
    payRow->addWidget(m_paySession, 0, Qt::AlignLeft);
    inside->addLayout(payRow);
    // This is the same test as in readParent: an absent and an empty id both mean that there is no
    // parent. m_account then stays null, so callers of account() must check it.
    if (const OptionalText parentId = m_student.parentId(); parentId && !parentId->isEmpty()) {
        m_account = new FamilyAccountPanel(*parentId, frame);
        inside->addWidget(m_account);
    }

    // With the family's account the card is taller than the window: it scrolls.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("parentInformationScroll"));
    // The page follows the width of the scroll area and scrolls only when its content needs more
    // room.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(30, 30, 30, 30);
    pageLayout->addWidget(frame);
    scroll->setWidget(page);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    // The first read is not quiet, so the loading state shows until the answer arrives.
    readParent();
    // Another machine's change to the family shows without leaving the page.
    new ChangeFollower(this, {ParentModel::collection(), StudentModel::collection()}, [this] { readParent(true); });
}

// Returns a widget without a parent, which the constructor hands to m_state, and sets m_edit,
// m_rows and m_children on the way. It must run only once: a second call would append to m_rows
// again, and showParent would then index past the end of rows().
QWidget *ParentsInformationView::buildDetails()
{
    auto *details = new QWidget;
    details->setObjectName(QStringLiteral("parentDetails"));
    auto *column = new QVBoxLayout(details);
    column->setContentsMargins(30, 20, 30, 20);

    auto *header = new QHBoxLayout;
    m_edit = new IconButton(QStringLiteral("edit"), QStringLiteral("Edit the parents"), palette::darkBlue(),
                            kEditIconSize, details);
    m_edit->setObjectName(QStringLiteral("editParentButton"));
    connect(m_edit, &QAbstractButton::clicked, this, &ParentsInformationView::openEditParent);
    auto *title = new CustomText(QStringLiteral("Parent's Information"), details);
    title->setObjectName(QStringLiteral("parentInformationHeading"));
    title->setFontSize(22);
    title->setFontWeight(QFont::Bold);
    title->setColor(palette::darkBlue());
    title->setTextAlign(Qt::AlignCenter);
    // As wide as the button on the other side, so that the title stays centred.
    header->addSpacing(m_edit->sizeHint().width());
    header->addWidget(title, 1);
    header->addWidget(m_edit);
    column->addLayout(header);
    // Equal stretches before, between and after the lines share out the spare height evenly.
    column->addStretch(1);

    // An empty parent is enough here, since only the labels are used. The number of lines comes
    // from rows(), so an entry added there gets its line without a change here.
    for (int row = 0; row < rows(ParentModel{}).size(); ++row) {
        auto *line = new CustomInformationDisplay(rows(ParentModel{}).at(row).first, QString(), details);
        line->setObjectName(QStringLiteral("parentInformationRow_%1").arg(row));
        column->addWidget(line);
        column->addStretch(1);
        m_rows.append(line);
    }
    m_children = new CustomInformationDisplay(QStringLiteral("Children:"), QString(), details);
    m_children->setObjectName(QStringLiteral("parentInformationChildren"));
    column->addWidget(m_children);
    column->addStretch(1);

    return details;
}

// The position in this list is what ties a value to its line: entry 2 fills m_rows.at(2). An
// absent field becomes an empty text and is not left out, so the list has the same length and
// order for every parent.
QList<QPair<QString, QString>> ParentsInformationView::rows(const ParentModel &parent)
{
    return {
        {QStringLiteral("Father's name:"), parent.familyName.value_or(QString())},
        {QStringLiteral("Mother's Name:"), parent.name.value_or(QString())},
        {QStringLiteral("Profession:"), parent.proffession.value_or(QString())},
        {QStringLiteral("Father's Phone Number:"), parent.phoneNumber.value_or(QString())},
        {QStringLiteral("Mother's Phone Number:"), parent.additionalPhoneNumber.value_or(QString())},
        {QStringLiteral("E-mail:"), parent.email.value_or(QString())},
    };
}

// Each call takes a new ticket from m_reads, which makes this read the latest one. A failed read
// shows the error state even when it was quiet.
void ParentsInformationView::readParent(bool quiet)
{
    const OptionalText parentId = m_student.parentId();
    // Without a stored parent the page says so, and never shows another family.
    if (!parentId || parentId->isEmpty()) {
        // A ticket is taken although nothing is read, so that no earlier read still counts as the
        // latest.
        m_reads.next();
        m_state->showMessage(kNoParent);
        return;
    }
    // Quiet applies only while details are on show. After an error or a message there is nothing
    // worth keeping, so a followed change shows the loading state even with quiet set.
    if (!quiet || m_state->state() != LoadStateView::State::Content)
        m_state->showLoading();
    // A read can succeed and still bring no parent: a family whose parent has no id is treated
    // like a student without one.
    whenFinished(
        FirebaseConnect().getFamily(*parentId), this, m_reads.next(),
        [this](const Family &family) {
            if (!family.parent.id)
                m_state->showMessage(kNoParent);
            else
                showParent(family);
        },
        [this](const QString &) { m_state->showError(); });
}

// Keeps the record for openEditParent before filling the lines. The content is shown last, when
// all values are in place.
void ParentsInformationView::showParent(const Family &family)
{
    m_parent = family.parent;
    const QList<QPair<QString, QString>> lines = rows(family.parent);
    for (int row = 0; row < m_rows.size(); ++row)
        m_rows.at(row)->setValue(lines.at(row).second);
    // Trimming removes the blank that join leaves when one half of a name is absent: "Ana" without
    // a family name gives "Ana " and then "Ana". Two children read "Ana Silva, Rui Silva".
    QStringList names;
    for (const StudentModel &child : family.children)
        names.append(QStringList{child.name.value_or(QString()), child.familyName.value_or(QString())}.join(u' ').trimmed());
    m_children->setValue(names.join(QStringLiteral(", ")));
    m_state->showContent();
}

// Does nothing unless this page is on top, so a second click can't push a second editor. It also
// needs a parent that has been read, because the editor works on m_parent.
void ParentsInformationView::openEditParent()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator || !navigator->isTop(this) || !m_parent.id)
        return;
    // The connection made below lasts as long as the page, longer than the editor. The QPointer
    // turns null when the editor is deleted, so a later page that happens to get the same address
    // is not mistaken for it.
    auto *edit = new EditParent(m_parent);
    // Back on this page, the parent is read again so that saved changes show.
    connect(navigator, &Navigator::routePopped, this, [this, edit = QPointer<QWidget>(edit)](QWidget *popped) {
        if (popped == edit)
            readParent(true);
    });
    navigator->push(edit);
}

// Creates a new dialog each time, and only while this page is on top, so two payment dialogs can't
// be stacked by a double click.
void ParentsInformationView::openPaymentDialog()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator || !navigator->isTop(this))
        return;
    m_dialog = new SessionPaymentDialog;
    connect(m_dialog, &SessionPaymentDialog::payPressed, this, &ParentsInformationView::pay);
    connect(m_dialog, &SessionPaymentDialog::cancelPressed, this, &ParentsInformationView::closePaymentDialog);
    // A payment started in an earlier dialog may still be on its way after that dialog was closed.
    // The new one then has to start with "Pay" blocked.
    m_dialog->setPaying(m_paying);
    navigator->pushDialog(m_dialog, true);
}

// Checks everything before m_paying is set, so each early return leaves the dialog ready for
// another try. The m_paying test keeps one payment from being recorded twice while the first is
// being written.
void ParentsInformationView::pay()
{
    if (!m_dialog || m_paying)
        return;
    // Trimming serves only the test below: "   " is refused, while " 50 " is passed on with its
    // blanks.
    const QString amount = m_dialog->amount();
    // A payment of nothing, or of blanks, would mark the student as paid; letters count as typed.
    if (amount.trimmed().isEmpty()) {
        m_dialog->showFailure(QStringLiteral("Please fill all the fields"));
        return;
    }
    if (!m_student.id || m_student.id->isEmpty()) {
        m_dialog->showFailure(QStringLiteral("This student has no identifier, so no payment can be recorded."));
        return;
    }
    // Set before the write starts and cleared in both of its outcomes; if one of them left it set,
    // this page could record no further payment.
    m_paying = true;
    m_dialog->setPaying(true);
    whenFinished(
        FirebaseConnect().recordPayment(*m_student.id, amount), this,
        [this](const PaymentModel &) {
            m_paying = false;
            closePaymentDialog();
        },
        [this](const QString &message) { paymentFailed(message); });
}

// m_paying is cleared first, whether or not the dialog is still there, so that the payment can be
// tried again.
void ParentsInformationView::paymentFailed(const QString &message)
{
    m_paying = false;
    Navigator *navigator = Navigator::of(this);
    // A closed dialog may not be deleted yet: what counts is whether it is still shown.
    if (m_dialog && navigator && navigator->contains(m_dialog)) {
        m_dialog->setPaying(false);
        m_dialog->showFailure(message);
    } else {
        // The dialog was closed meanwhile; the failure must still be seen.
        showErrorAlert(this, message);
    }
}

// Serves both "Cancel" and a recorded payment, and does nothing when the dialog is already gone.
// Closing does not stop a write under way: m_paying stays set until its answer comes.
void ParentsInformationView::closePaymentDialog()
{
    Navigator *navigator = Navigator::of(this);
    if (navigator && m_dialog)
        navigator->removeRoute(m_dialog);
}

} // namespace vantora
