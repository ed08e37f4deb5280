/*
 * Shows what one family owes, has paid and holds in receipts for a term, and lets the user take a
 * payment or cancel a receipt. read() fetches the account in the background and show() rebuilds
 * the display from the answer, keeping a copy in m_account for the later actions. Choosing a term
 * or a change in the followed collections starts another read. take() and cancelReceipt() also run
 * in the background and share m_writing, so that one write ends before the next begins. A dialog
 * can be gone by the time its answer arrives, which the answer handlers allow for.
 */
#include "views/family_account_panel.h"

#include "components/receipt_preview.h"
#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/load_state_view.h"
#include "core/services/firebase_connect.h"
#include "toolkit/change_follower.h"
#include "toolkit/drop_down.h"
#include "toolkit/error_alert.h"
#include "toolkit/list_row_presser.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/snack_bar.h"
#include "toolkit/when_finished.h"
#include "views/cancel_receipt_dialog.h"
#include "views/family_account_model.h"
#include "views/take_payment_dialog.h"

#include <QHeaderView>
#include <QListView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vantora {

namespace {

// One receipt as a line of the list. Missing values leave an empty part between the separators,
// and a missing total is displayed as 0.
QString receiptLine(const ReceiptModel &receipt, const Money &money)
{
    QStringList parts{receipt.number.value_or(QString()),
                      receipt.recordedAt ? receipt.recordedAt->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                         : QString(),
                      money.display(receipt.total.value_or(0)), receipt.method.value_or(QString())};
    // The reference joins the method, which must therefore stay the last part: method "Cheque"
    // with reference "889" ends the line as "Cheque 889".
    if (receipt.reference)
        parts.last() += QLatin1Char(' ') + *receipt.reference;
    QString line = parts.join(QStringLiteral(" · "));
    if (receipt.isCancelled())
        line += QStringLiteral(" · CANCELLED: ") + receipt.cancelReason.value_or(QString());
    return line;
}

} // namespace

FamilyAccountPanel::FamilyAccountPanel(const QString &parentId, QWidget *parent)
    : QWidget(parent), m_parentId(parentId), m_state(new LoadStateView(this))
{
    setObjectName(QStringLiteral("familyAccountPanel"));
    m_state->message()->setObjectName(QStringLiteral("familyAccountMessage"));
    m_state->message()->setFontSize(13);
    // buildContent() also creates the models and widgets that show() fills, so it has to run
    // before the first read.
    m_state->setContent(buildContent());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_state);
    // take() and cancelReceipt() do not read the account again themselves; the new figures reach
    // the panel through this follower.
    new ChangeFollower(this,
                       {PaymentModel::collection(), ReceiptModel::collection(), FeeModel::collection(),
                        StudentModel::collection(), GroupModel::collection(), SessionModel::collection()},
                       [this] { read(); });
    // The loading indicator is asked for only here. Later reads leave the figures in place until
    // show() replaces them, so the panel does not flicker at every change.
    m_state->showLoading();
    read();
}

// Builds the widgets once, without any data; show() sets the texts, rows and enabled states. The
// two models belong to the panel, the widgets to the returned content.
QWidget *FamilyAccountPanel::buildContent()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(30, 10, 30, 10);
    column->setSpacing(10);
    auto *header = new QHBoxLayout;
    auto *title = new CustomText(QStringLiteral("Family account"), content);
    title->setFontSize(18);
    title->setFontWeight(QFont::Bold);
    title->setColor(palette::darkBlue());
    m_terms = new DropDown(content);
    m_terms->setObjectName(QStringLiteral("accountTermChoice"));
    m_terms->setAccessibleName(QStringLiteral("Term"));
    // activated comes only from the user's own choice, so refilling the box in show() cannot start
    // another read. The term's id is stored as the item's data.
    connect(m_terms, &QComboBox::activated, this, [this](int index) {
        m_termId = m_terms->itemData(index).toString();
        read();
    });
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(m_terms);
    column->addLayout(header);

    m_model = new FamilyAccountModel(this);
    m_table = new QTableView(content);
    m_table->setObjectName(QStringLiteral("familyAccountTable"));
    m_table->setAccessibleName(QStringLiteral("Children's fees and payments"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setMinimumHeight(140);
    column->addWidget(m_table);

    m_total = new CustomText(QString(), content);
    m_total->setObjectName(QStringLiteral("familyAccountTotal"));
    m_total->setFontSize(14);
    m_total->setFontWeight(QFont::DemiBold);
    m_total->setColor(palette::darkBlue());
    column->addWidget(m_total);
    m_unreadable = new CustomText(QString(), content);
    m_unreadable->setObjectName(QStringLiteral("familyAccountUnreadable"));
    m_unreadable->setFontSize(11);
    m_unreadable->setColor(palette::errorRed());
    m_unreadable->setOverflow(CustomText::Overflow::Visible);
    column->addWidget(m_unreadable);

    m_takePayment = CustomButton::filled(QStringLiteral("Take a payment"), palette::successGreen(), QSize(200, 46));
    m_takePayment->setObjectName(QStringLiteral("openTakePaymentButton"));
    connect(m_takePayment, &QAbstractButton::clicked, this, &FamilyAccountPanel::openTakePayment);
    column->addWidget(m_takePayment, 0, Qt::AlignLeft);

    auto *receiptsTitle = new CustomText(QStringLiteral("Receipts"), content);
    receiptsTitle->setFontSize(14);
    receiptsTitle->setFontWeight(QFont::DemiBold);
    receiptsTitle->setColor(palette::darkBlue());
    column->addWidget(receiptsTitle);
    m_receiptRows = new QStandardItemModel(this);
    m_receipts = new QListView(content);
    m_receipts->setObjectName(QStringLiteral("familyReceipts"));
    m_receipts->setAccessibleName(QStringLiteral("Receipts"));
    m_receipts->setModel(m_receiptRows);
    m_receipts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_receipts->setMinimumHeight(110);
    column->addWidget(m_receipts);
    auto *receiptButtons = new QHBoxLayout;
    m_openReceipt = CustomButton::outlined(QStringLiteral("Print the receipt"), palette::darkBlue(), QSize(200, 42));
    m_openReceipt->setObjectName(QStringLiteral("openReceiptButton"));
    connect(m_openReceipt, &QAbstractButton::clicked, this, &FamilyAccountPanel::openReceipt);
    m_cancelReceipt = CustomButton::outlined(QStringLiteral("Cancel the receipt"), palette::errorRed(), QSize(200, 42));
    m_cancelReceipt->setObjectName(QStringLiteral("openCancelReceiptButton"));
    connect(m_cancelReceipt, &QAbstractButton::clicked, this, &FamilyAccountPanel::openCancelReceipt);
    receiptButtons->addWidget(m_openReceipt);
    receiptButtons->addWidget(m_cancelReceipt);
    receiptButtons->addStretch(1);
    column->addLayout(receiptButtons);
    // Enter, a click or a screen reader's "Press" on a receipt prints it.
    connect(new ListRowPresser(m_receipts), &ListRowPresser::pressed, this, [this] { openReceipt(); });
    return content;
}

// Asks for the account of the term last chosen. A failure puts its message in place of the
// content, and a later successful read brings the content back.
void FamilyAccountPanel::read()
{
    // Each read takes a new turn from m_reads, so that when the user switches terms quickly, the
    // slow answer for the earlier term does not overwrite the later one.
    whenFinished(
        FirebaseConnect().getFamilyAccount(m_parentId, m_termId), this, m_reads.next(),
        [this](const FamilyAccount &account) { show(account); },
        [this](const QString &message) { m_state->showMessage(QStringLiteral("The account cannot be shown: ") + message); });
}

void FamilyAccountPanel::show(const FamilyAccount &account)
{
    // Stored before anything else, because currentReceipt() further down searches this new
    // account.
    m_account = account;
    const Money money = FirebaseConnect().money();
    {
        // Clearing and refilling the box changes its index several times, none of them a choice of
        // the user's, so its signals are held back until the block ends.
        const QSignalBlocker quiet(m_terms);
        m_terms->clear();
        for (const SessionModel &term : account.terms)
            m_terms->addItem(QStringLiteral("%1 – %2%3")
                                 .arg(term.startDate.value_or(QString()), term.endDate.value_or(QString()),
                                      term.isCurrent.value_or(false) ? QStringLiteral(" (current)") : QString()),
                             term.id.value_or(QString()));
        // The entry follows the term the account was read for. If that term is not in the list,
        // findData() gives -1 and the first entry is taken instead.
        m_terms->setCurrentIndex(std::max(0, m_terms->findData(account.term.id.value_or(QString()))));
    }
    m_model->setAccount(account, money);
    // The words carry the sign here too: a balance of 0 or more reads "owed", while -2000 reads
    // "credit" with 2000 displayed.
    const qint64 balance = account.balance();
    m_total->setText(QStringLiteral("Fees %1 · paid %2 · %3")
                         .arg(money.display(account.totalFee()), money.display(account.totalPaid()),
                              balance >= 0 ? QStringLiteral("owed ") + money.display(balance)
                                           : QStringLiteral("credit ") + money.display(-balance)));
    m_total->setAccessibleName(m_total->text());
    // Each payment whose amount could not be read gets a line of its own with the child, the date
    // and the stored text, so that someone can find and correct it.
    QStringList unreadable;
    for (const ChildAccount &child : account.children) {
        for (const PaymentModel &payment : child.unreadable)
            unreadable.append(QStringLiteral("%1's payment of %2: unreadable amount \u201c%3\u201d")
                                  .arg(child.student.name.value_or(QString()), payment.date.value_or(QString()),
                                       payment.amount.value_or(QString())));
    }
    m_unreadable->setText(unreadable.join(QLatin1Char('\n')));
    m_unreadable->setVisible(!unreadable.isEmpty());
    // Payments are taken in the current term alone; an earlier term can be looked at but leaves
    // the button disabled.
    m_takePayment->setEnabled(account.currentTerm && !account.children.isEmpty() && !m_writing);
    // Remembered by id before the rows are cleared, since clearing drops the list's current index.
    // A receipt that is not in the new account gives an empty id, and then no row is selected
    // again.
    const QString chosen = currentReceipt().id.value_or(QString());
    m_receiptRows->clear();
    for (const ReceiptModel &receipt : account.receipts) {
        auto *item = new QStandardItem(receiptLine(receipt, money));
        // The id travels with the row, so currentReceipt() does not depend on the row's position
        // or wording.
        item->setData(receipt.id.value_or(QString()), Qt::UserRole);
        m_receiptRows->appendRow(item);
        if (receipt.id == chosen)
            m_receipts->setCurrentIndex(item->index());
    }
    // Both buttons are enabled as soon as there is a receipt, even with none selected;
    // openReceipt() and openCancelReceipt() then ask the user to choose one.
    m_cancelReceipt->setEnabled(!account.receipts.isEmpty());
    m_openReceipt->setEnabled(!account.receipts.isEmpty());
    m_state->showContent();
}

// The receipt selected in the list, looked up by id in the account last shown. Without a selection
// the id is empty and a default receipt comes back, so callers must test its id before using it.
ReceiptModel FamilyAccountPanel::currentReceipt() const
{
    const QString id = m_receipts->currentIndex().data(Qt::UserRole).toString();
    for (const ReceiptModel &receipt : m_account.receipts) {
        if (receipt.id == id)
            return receipt;
    }
    return {};
}

void FamilyAccountPanel::openTakePayment()
{
    Navigator *navigator = Navigator::of(this);
    // A dialog that is still open blocks a second one. This relies on m_takeDialog being null once
    // its dialog is gone.
    if (!navigator || m_takeDialog || !m_account.currentTerm)
        return;
    m_takeDialog = new TakePaymentDialog(m_account);
    connect(m_takeDialog, &TakePaymentDialog::takePressed, this, &FamilyAccountPanel::take);
    connect(m_takeDialog, &TakePaymentDialog::cancelPressed, this, [this] { closeDialog(m_takeDialog); });
    navigator->pushDialog(m_takeDialog, false);
}

// Runs when the dialog's take button is pressed. The dialog stays open while the payment is
// written, so that a failure can be shown beside what was entered.
void FamilyAccountPanel::take()
{
    if (!m_takeDialog || m_writing)
        return;
    // The dialog returns the payment together with a problem text; only an empty problem lets the
    // payment be written.
    const auto [payment, problem] = m_takeDialog->payment();
    if (!problem.isEmpty()) {
        m_takeDialog->showFailure(problem);
        return;
    }
    // Set before the write starts and cleared by both answers below. If either left it set,
    // neither a payment nor a cancellation could be started again from this panel.
    m_writing = true;
    m_takeDialog->setTaking(true);
    // No turn from m_reads is passed here, unlike in read(): a later read must not cause the
    // answer to a write to be dropped.
    whenFinished(
        FirebaseConnect().takeDeskPayment(payment), this,
        [this](const ReceiptModel &receipt) {
            m_writing = false;
            // The dialog is removed before the preview opens, so the receipt does not appear on
            // top of a finished form. If the user has closed it already, closeDialog() does
            // nothing.
            closeDialog(m_takeDialog);
            Q_EMIT paymentTaken(receipt);
            openReceiptPreview(this, receipt);
        },
        [this](const QString &message) {
            m_writing = false;
            if (m_takeDialog) {
                // The form becomes usable again, so the user can correct the entry or retry.
                m_takeDialog->setTaking(false);
                m_takeDialog->showFailure(message);
            } else {
                showErrorAlert(this, message); // the dialog is gone: the failure must still be seen
            }
        });
}

// Reached from the print button and from pressing a row in the list. Cancelled receipts are not
// turned away here, unlike in openCancelReceipt().
void FamilyAccountPanel::openReceipt()
{
    const ReceiptModel receipt = currentReceipt();
    if (!receipt.id) {
        SnackBar::show(this, QStringLiteral("Choose the receipt to print in the list first."), 4000);
        return;
    }
    openReceiptPreview(this, receipt);
}

void FamilyAccountPanel::openCancelReceipt()
{
    Navigator *navigator = Navigator::of(this);
    const ReceiptModel receipt = currentReceipt();
    if (!navigator || m_cancelDialog)
        return;
    if (!receipt.id) {
        SnackBar::show(this, QStringLiteral("Choose the receipt to cancel in the list first."), 4000);
        return;
    }
    // Stops a second cancellation before a reason is asked for.
    if (receipt.isCancelled()) {
        SnackBar::show(this, QStringLiteral("Receipt %1 is cancelled already.").arg(receipt.number.value_or(QString())), 4000);
        return;
    }
    m_cancelDialog = new CancelReceiptDialog(receipt.number.value_or(QString()));
    // The id is fixed on the dialog when it opens. A read that arrives meanwhile can rebuild the
    // list and change its selection, yet the receipt cancelled is still the one the dialog names.
    m_cancelDialog->setProperty("receiptId", *receipt.id);
    connect(m_cancelDialog, &CancelReceiptDialog::confirmed, this, &FamilyAccountPanel::cancelReceipt);
    connect(m_cancelDialog, &CancelReceiptDialog::kept, this, [this] { closeDialog(m_cancelDialog); });
    navigator->pushDialog(m_cancelDialog, true);
}

void FamilyAccountPanel::cancelReceipt()
{
    if (!m_cancelDialog || m_writing)
        return;
    // A reason is required, and receiptLine() later shows it after "CANCELLED: "; without one
    // nothing is written and the dialog stays open.
    if (m_cancelDialog->reason().isEmpty()) {
        m_cancelDialog->showFailure(QStringLiteral("Say why the receipt is cancelled."));
        return;
    }
    m_writing = true;
    m_cancelDialog->setCancelling(true);
    // The receipt comes from the dialog's property and not from the list's current row.
    whenFinished(
        FirebaseConnect().cancelReceipt(m_cancelDialog->property("receiptId").toString(), m_cancelDialog->reason()), this,
        [this](const ReceiptModel &receipt) {
            m_writing = false;
            closeDialog(m_cancelDialog);
            SnackBar::show(this, QStringLiteral("Receipt %1 is cancelled.").arg(receipt.number.value_or(QString())), 5000, palette::successGreen());
        },
        [this](const QString &message) {
            m_writing = false;
            // As in take(), the failure goes into the dialog if it is still there and into an
            // alert otherwise, so it is not lost.
            if (m_cancelDialog) {
                m_cancelDialog->setCancelling(false);
                m_cancelDialog->showFailure(message);
            } else {
                showErrorAlert(this, message);
            }
        });
}

// Accepts a null dialog, which the answer handlers pass when the user closed theirs before the
// write ended.
void FamilyAccountPanel::closeDialog(QWidget *dialog)
{
    Navigator *navigator = Navigator::of(this);
    if (navigator && dialog)
        navigator->removeRoute(dialog);
}

} // namespace vantora
