#pragma once

#include <QWidget>

namespace vantora {

class CustomButton;
class CustomText;
class CustomTextFormField;

// "Session Payement": the amount of one payment, "Pay" and "Cancel". The page that
// opens it records the payment; the dialog says why when that could not be done.
class SessionPaymentDialog : public QWidget
{
    Q_OBJECT

public:
    explicit SessionPaymentDialog(QWidget *parent = nullptr);

    QString amount() const;
    CustomTextFormField *amountField() const { return m_amount; }
    CustomButton *payButton() const { return m_pay; }
    CustomButton *cancelButton() const { return m_cancel; }

    // Says in the dialog why nothing was recorded.
    void showFailure(const QString &text);
    QString failure() const;
    // While the payment is written, "Pay" cannot be pressed again.
    void setPaying(bool paying);

Q_SIGNALS:
    void payPressed();
    void cancelPressed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CustomTextFormField *m_amount;
    CustomText *m_failure;
    CustomButton *m_pay;
    CustomButton *m_cancel;
};

} // namespace vantora
