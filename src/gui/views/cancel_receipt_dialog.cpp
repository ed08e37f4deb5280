/*
 * Asks why a receipt is to be cancelled and offers one button to go ahead and one to keep it. The
 * dialog cancels nothing itself: the clicks go out as confirmed() and kept(), and neither carries
 * the text, so the receiver fetches it with reason(). setCancelling() holds back a second
 * confirmation while the work runs, and showFailure() reports a failure inside the dialog, which
 * nothing here closes.
 */
#include "views/cancel_receipt_dialog.h"

#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "toolkit/dialog_pieces.h"
#include "toolkit/palette.h"
#include "toolkit/scrim_overlay.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vantora {

namespace {
const QSize kButtonSize(200, 48);
} // namespace

CancelReceiptDialog::CancelReceiptDialog(const QString &number, QWidget *parent)
    : QWidget(parent)
    , m_reason(new CustomTextFormField(QStringLiteral("Why"), this))
    , m_failure(new CustomText(QString(), this))
    , m_confirm(CustomButton::filled(QStringLiteral("Cancel the receipt"), palette::errorRed(), kButtonSize,
                                     QFont::Normal, this))
    , m_keep(CustomButton::outlined(QStringLiteral("Keep it"), palette::darkBlue(), kButtonSize, QFont::Normal, this))
{
    setObjectName(QStringLiteral("cancelReceiptDialog"));
    setAccessibleName(QStringLiteral("Cancel receipt ") + number);
    auto *title = new CustomText(QStringLiteral("Cancel receipt %1?").arg(number), this);
    title->setFontSize(18);
    title->setFontWeight(QFont::DemiBold);
    title->setColor(palette::darkBlue());
    auto *note = new CustomText(QStringLiteral("Its payments are removed; the receipt stays, marked cancelled."), this);
    note->setFontSize(11);
    note->setOverflow(CustomText::Overflow::Visible);
    m_reason->setObjectName(QStringLiteral("cancelReasonField"));
    m_reason->setAccessibleLabel(QStringLiteral("Why the receipt is cancelled"));
    m_reason->setMaxLines(1);
    m_reason->setMaxLength(200);
    m_reason->setFieldWidth(420);
    m_reason->setFieldHeight(40);
    m_reason->setBorderColor(palette::darkBlue());
    m_failure->setObjectName(QStringLiteral("cancelReceiptFailure"));
    m_failure->setColor(palette::errorRed());
    m_failure->setFontSize(12);
    m_failure->setOverflow(CustomText::Overflow::Visible);
    // A hidden widget takes no room in the layout, so this line adds height only once
    // showFailure() shows it.
    m_failure->hide();
    m_confirm->setObjectName(QStringLiteral("confirmCancelReceiptButton"));
    m_keep->setObjectName(QStringLiteral("keepReceiptButton"));
    connect(m_confirm, &QAbstractButton::clicked, this, &CancelReceiptDialog::confirmed);
    connect(m_keep, &QAbstractButton::clicked, this, &CancelReceiptDialog::kept);
    auto *actions = new QHBoxLayout;
    actions->addWidget(m_keep);
    actions->addWidget(m_confirm);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(28, 22, 28, 22);
    column->setSpacing(12);
    column->addWidget(title);
    column->addWidget(note);
    column->addWidget(m_reason);
    column->addWidget(m_failure);
    column->addLayout(actions);
    setFocusProxy(m_reason);
}

// White space around the entry is dropped, so a reason of spaces alone comes back as an empty
// string.
QString CancelReceiptDialog::reason() const
{
    return m_reason->text().trimmed();
}

// The text is also the accessible name, so a screen reader gets the failure itself. A later call
// replaces the earlier text.
void CancelReceiptDialog::showFailure(const QString &text)
{
    m_failure->setText(text);
    m_failure->setAccessibleName(text);
    m_failure->show();
}

// Only the confirming button is disabled; "Keep it" still answers while the cancelling runs. Pass
// false after a failure, or the user cannot try again.
void CancelReceiptDialog::setCancelling(bool cancelling)
{
    m_confirm->setEnabled(!cancelling);
}

void CancelReceiptDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintDialogSurface(painter, rect());
}

} // namespace vantora
