/*
 * Builds the form for a family's payment, with one row per child, and turns what was typed into a
 * DeskPayment. The rows in m_children are the shared state: updateTotal() reads them on each
 * change for the running total, and payment() reads them again with strict checks. Nothing is
 * stored here; the dialog emits takePressed(), and its owner is expected to call payment(), then
 * setTaking() and showFailure() to report progress.
 */
#include "views/take_payment_dialog.h"

#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "core/services/firebase_connect.h"
#include "toolkit/dialog_pieces.h"
#include "toolkit/drop_down.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"
#include "toolkit/scrim_overlay.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vantora {

namespace {

const QSize kButtonSize(190, 48);
// Matched by position with DeskPayment::methods(): a method added or moved there needs the same
// change here, or at(i) in the constructor picks a wrong name or runs past the end.
const QStringList kMethodNames{QStringLiteral("Cash"), QStringLiteral("Cheque"), QStringLiteral("Transfer"),
                               QStringLiteral("Card")};

// Trimming removes the space left by a missing part: "Ann" without a family name gives "Ann", and
// a child with neither name gives an empty text.
QString childName(const StudentModel &student)
{
    return QStringList{student.name.value_or(QString()), student.familyName.value_or(QString())}
        .join(QLatin1Char(' '))
        .trimmed();
}

} // namespace

// The account is read during construction alone, so a balance that changes later does not reach an
// open dialog. Rows follow the order of account.children, which is also the index that
// childChoice() and amountField() take.
TakePaymentDialog::TakePaymentDialog(const FamilyAccount &account, QWidget *parent)
    : QWidget(parent)
    , m_parentId(account.parent.id.value_or(QString()))
    , m_method(new DropDown(this))
    , m_reference(new CustomTextFormField(QStringLiteral("Reference"), this))
    , m_total(new CustomText(QString(), this))
    , m_failure(new CustomText(QString(), this))
    , m_take(CustomButton::filled(QStringLiteral("Take the payment"), palette::successGreen(), kButtonSize,
                                  QFont::Normal, this))
    , m_cancel(CustomButton::outlined(QStringLiteral("Cancel"), palette::darkBlue(), kButtonSize, QFont::Normal, this))
{
    setObjectName(QStringLiteral("takePaymentDialog"));
    setAccessibleName(QStringLiteral("Take a payment"));
    auto *title = new CustomText(QStringLiteral("Take a payment"), this);
    title->setFontSize(20);
    title->setFontWeight(QFont::DemiBold);
    title->setColor(palette::darkBlue());

    const Money money = FirebaseConnect().money();
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    for (const ChildAccount &child : account.children) {
        const QString name = childName(child.student);
        auto *chosen = new QCheckBox(name, this);
        chosen->setFont(textFont(13));
        chosen->setObjectName(QStringLiteral("payFor_") + child.student.id.value_or(QString()));
        chosen->setAccessibleName(QStringLiteral("Pay for ") + name);
        auto *amount = new CustomTextFormField(QStringLiteral("Amount"), this);
        amount->setObjectName(QStringLiteral("payAmount_") + child.student.id.value_or(QString()));
        amount->setAccessibleLabel(QStringLiteral("Amount for ") + name);
        amount->setMaxLines(1);
        amount->setFieldWidth(160);
        amount->setFieldHeight(40);
        amount->setBorderColor(palette::darkBlue());
        // A child who owes something starts ticked with the whole balance filled in. A balance of
        // zero or below leaves the box clear and the amount empty, so that child is not paid for
        // unless chosen.
        const qint64 owed = child.balance();
        chosen->setChecked(owed > 0);
        if (owed > 0)
            amount->setText(money.plain(owed));
        auto *owes = new CustomText(owed > 0 ? QStringLiteral("owes ") + money.display(owed)
                                             : (child.fee ? QStringLiteral("nothing owed") : QStringLiteral("no fee")),
                                    this);
        owes->setFontSize(11);
        owes->setColor(QColor(0x5F, 0x63, 0x68));
        // Taken before the append below, so the first child gets grid row 0 and the grid and
        // m_children stay in step.
        const int row = int(m_children.size());
        grid->addWidget(chosen, row, 0);
        grid->addWidget(amount, row, 1);
        grid->addWidget(owes, row, 2);
        m_children.append({child.student.id.value_or(QString()), name, chosen, amount});
        // Connected after the starting values are set, so filling in the rows does not trigger
        // updateTotal() on a half-built form; the call near the end of the constructor computes
        // the first total.
        connect(chosen, &QCheckBox::toggled, this, &TakePaymentDialog::updateTotal);
        connect(amount, &CustomTextFormField::textChanged, this, &TakePaymentDialog::updateTotal);
    }

    m_method->setObjectName(QStringLiteral("paymentMethod"));
    m_method->setAccessibleName(QStringLiteral("Method"));
    // The name is what the user sees; the method's own value goes in as item data, and that is
    // what payment() and needsReference() work with.
    for (int i = 0; i < DeskPayment::methods().size(); ++i)
        m_method->addItem(kMethodNames.at(i), DeskPayment::methods().at(i));
    m_reference->setObjectName(QStringLiteral("paymentReference"));
    m_reference->setAccessibleLabel(QStringLiteral("Reference"));
    m_reference->setMaxLines(1);
    m_reference->setFieldHeight(40);
    m_reference->setBorderColor(palette::darkBlue());
    connect(m_method, &QComboBox::currentIndexChanged, this, [this] {
        m_reference->setEnabled(DeskPayment::needsReference(m_method->currentData().toString()));
    });
    // The first item became current before the connection above existed, so no signal has set this
    // state. Disabling the field by hand fits as long as the first method needs no reference.
    m_reference->setEnabled(false);

    m_total->setObjectName(QStringLiteral("paymentTotal"));
    m_total->setFontSize(14);
    m_total->setFontWeight(QFont::DemiBold);
    m_total->setColor(palette::darkBlue());
    m_failure->setObjectName(QStringLiteral("takePaymentFailure"));
    m_failure->setColor(palette::errorRed());
    m_failure->setFontSize(12);
    m_failure->setOverflow(CustomText::Overflow::Visible);
    m_failure->hide();
    m_take->setObjectName(QStringLiteral("takePaymentButton"));
    m_cancel->setObjectName(QStringLiteral("cancelTakePaymentButton"));
    connect(m_take, &QAbstractButton::clicked, this, &TakePaymentDialog::takePressed);
    connect(m_cancel, &QAbstractButton::clicked, this, &TakePaymentDialog::cancelPressed);

    auto *how = new QHBoxLayout;
    how->addWidget(m_method);
    how->addWidget(m_reference, 1);
    auto *actions = new QHBoxLayout;
    actions->addWidget(m_take);
    actions->addWidget(m_cancel);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(28, 22, 28, 22);
    column->setSpacing(12);
    column->addWidget(title);
    column->addLayout(grid);
    column->addLayout(how);
    column->addWidget(m_total);
    column->addWidget(m_failure);
    column->addLayout(actions);
    updateTotal();
    if (!m_children.isEmpty())
        setFocusProxy(m_children.first().chosen);
}

// Stops at the first problem, in the order amounts, choice of children, reference. The payment
// returned with a problem may hold just part of the lines, so the text must be checked before the
// payment is used.
std::pair<DeskPayment, QString> TakePaymentDialog::payment() const
{
    const Money money = FirebaseConnect().money();
    DeskPayment payment{m_parentId, {}, m_method->currentData().toString(), m_reference->text().trimmed()};
    for (const Child &child : m_children) {
        if (!child.chosen->isChecked())
            continue;
        // Text that cannot be parsed and amounts of zero or less are both refused. Children not
        // ticked were skipped above, so leftover text in their fields does not block the payment.
        const std::optional<qint64> amount = money.parse(child.amount->text());
        if (!amount || *amount <= 0)
            return {payment, QStringLiteral("The amount for %1 is not an amount.").arg(child.name)};
        payment.lines.append({child.studentId, *amount});
    }
    if (payment.lines.isEmpty())
        return {payment, QStringLiteral("Choose at least one child to pay for.")};
    if (DeskPayment::needsReference(payment.method) && payment.reference.isEmpty())
        return {payment, QStringLiteral("Type the %1's reference.").arg(m_method->currentText().toLower())};
    // A reference typed for one method stays in the disabled field after a switch to a method
    // without one; it is dropped here so that it is not passed on with the wrong method.
    if (!DeskPayment::needsReference(payment.method))
        payment.reference.clear();
    return {payment, QString()};
}

// More lenient than payment(): an amount that cannot be parsed counts as 0, so the total keeps
// working while the user types. Ticked rows with 50 and "abc" show a total of 50, yet payment()
// refuses them.
void TakePaymentDialog::updateTotal()
{
    const Money money = FirebaseConnect().money();
    qint64 total = 0;
    for (const Child &child : std::as_const(m_children)) {
        child.amount->setEnabled(child.chosen->isChecked());
        if (child.chosen->isChecked())
            total += money.parse(child.amount->text()).value_or(0);
    }
    m_total->setText(QStringLiteral("Total: ") + money.display(total));
    m_total->setAccessibleName(m_total->text());
}

void TakePaymentDialog::showFailure(const QString &text)
{
    m_failure->setText(text);
    m_failure->setAccessibleName(text);
    m_failure->show();
}

// isHidden() reflects the label's own hide() and show(), so the answer is right even while the
// dialog itself is not on screen. The old text stays in the label after setTaking(true), hence the
// check.
QString TakePaymentDialog::failure() const
{
    return m_failure->isHidden() ? QString() : m_failure->text();
}

// Disabling the button keeps a second press from taking the same payment twice. Passing false
// leaves a failure on view, so showFailure() may come before or after it.
void TakePaymentDialog::setTaking(bool taking)
{
    m_take->setEnabled(!taking);
    if (taking)
        m_failure->hide();
}

void TakePaymentDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintDialogSurface(painter, rect());
}

} // namespace vantora
