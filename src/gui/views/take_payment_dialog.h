#pragma once

#include "core/services/desk_payment.h"
#include "core/services/family_account.h"

#include <QWidget>

class QCheckBox;

namespace vantora {

class CustomButton;
class CustomText;
class CustomTextFormField;
class DropDown;

// "Take a payment": the children paid for, each with an amount that starts at what the
// child still owes, how the family paid and its reference, and the total. The page that
// opens it takes the payment; the dialog says why when that could not be done.
class TakePaymentDialog : public QWidget
{
    Q_OBJECT

public:
    explicit TakePaymentDialog(const FamilyAccount &account, QWidget *parent = nullptr);

    QCheckBox *childChoice(int index) const { return m_children.at(index).chosen; }
    CustomTextFormField *amountField(int index) const { return m_children.at(index).amount; }
    DropDown *method() const { return m_method; }
    CustomTextFormField *reference() const { return m_reference; }
    CustomText *total() const { return m_total; }
    CustomButton *takeButton() const { return m_take; }

    // The payment as typed, or an empty text with it; otherwise why it cannot be taken.
    std::pair<DeskPayment, QString> payment() const;
    void showFailure(const QString &text);
    QString failure() const;
    void setTaking(bool taking);

Q_SIGNALS:
    void takePressed();
    void cancelPressed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Child
    {
        QString studentId;
        QString name;
        QCheckBox *chosen;
        CustomTextFormField *amount;
    };

    void updateTotal();

    QString m_parentId;
    QList<Child> m_children;
    DropDown *m_method;
    CustomTextFormField *m_reference;
    CustomText *m_total;
    CustomText *m_failure;
    CustomButton *m_take;
    CustomButton *m_cancel;
};

} // namespace vantora
