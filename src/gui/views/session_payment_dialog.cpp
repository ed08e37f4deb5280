/*
 * Lays out a small payment form and passes both button presses on as signals; the amount is
 * neither checked nor stored here. Whoever opened the dialog reads amount() after payPressed and
 * brackets its write with setPaying(). A failure is one label, shown by showFailure() and hidden
 * again when the next attempt starts.
 */
#include "views/session_payment_dialog.h"

#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "toolkit/palette.h"
#include "toolkit/scrim_overlay.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kFieldWidth = 320;
const QSize kButtonSize(150, 50);
} // namespace

SessionPaymentDialog::SessionPaymentDialog(QWidget *parent)
    : QWidget(parent)
    , m_amount(new CustomTextFormField(QString(), this))
    , m_failure(new CustomText(QString(), this))
    , m_pay(CustomButton::filled(QStringLiteral("Pay"), palette::successGreen(), kButtonSize, QFont::Normal, this))
    , m_cancel(CustomButton::filled(QStringLiteral("Cancel"), palette::errorRed(), kButtonSize, QFont::Normal, this))
{
    setObjectName(QStringLiteral("sessionPaymentDialog"));
    auto *title = new CustomText(QStringLiteral("Session Payement"), this);
    title->setObjectName(QStringLiteral("paymentDialogTitle"));
    title->setFontSize(20);
    title->setFontWeight(QFont::DemiBold);
    title->setColor(Qt::black);
    auto *prompt = new CustomText(QStringLiteral("Enter Amount"), this);
    prompt->setFontSize(16);
    prompt->setColor(Qt::black);

    m_amount->setObjectName(QStringLiteral("amountField"));
    m_amount->setAccessibleLabel(QStringLiteral("Amount"));
    m_amount->setMaxLines(std::nullopt);
    m_amount->setFieldWidth(kFieldWidth);
    m_amount->setFontSize(16);

    m_failure->setObjectName(QStringLiteral("paymentFailure"));
    m_failure->setColor(palette::errorRed());
    m_failure->setFontSize(14);
    m_failure->setOverflow(CustomText::Overflow::Visible);
    // As wide as the amount field, so a long message cannot widen the dialog.
    m_failure->setFixedWidth(kFieldWidth);
    // Hidden rather than just empty: failure() goes by the hidden flag, and a hidden label takes
    // no room in the column.
    m_failure->hide();

    m_pay->setObjectName(QStringLiteral("payButton"));
    m_cancel->setObjectName(QStringLiteral("cancelPaymentButton"));
    connect(m_pay, &QAbstractButton::clicked, this, &SessionPaymentDialog::payPressed);
    connect(m_cancel, &QAbstractButton::clicked, this, &SessionPaymentDialog::cancelPressed);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(12);
    actions->addWidget(m_pay);
    actions->addWidget(m_cancel);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    column->addWidget(title);
    column->addWidget(prompt);
    column->addWidget(m_amount);
    column->addWidget(m_failure);
    column->addLayout(actions);
}

QString SessionPaymentDialog::amount() const
{
    // The text as typed; turning it into a number is left to the caller.
    return m_amount->text();
}

void SessionPaymentDialog::showFailure(const QString &text)
{
    m_failure->setText(text);
    m_failure->setAccessibleName(text);
    m_failure->show();
}

QString SessionPaymentDialog::failure() const
{
    // setPaying() hides the label without clearing its text, so the flag decides. isHidden() looks
    // at the label alone, whereas isVisible() would also be false while the dialog itself is not
    // on screen.
    return m_failure->isHidden() ? QString() : m_failure->text();
}

void SessionPaymentDialog::setPaying(bool paying)
{
    // "Cancel" stays enabled during the write. Passing false leaves the failure as it is, so
    // showFailure() may come before or after it.
    m_pay->setEnabled(!paying);
    if (paying)
        m_failure->hide();
}

void SessionPaymentDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintDialogSurface(painter, rect());
}

} // namespace vantora
