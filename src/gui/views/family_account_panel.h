#pragma once

#include "core/services/family_account.h"
#include "toolkit/latest_answer.h"

#include <QPointer>
#include <QWidget>

class QListView;
class QStandardItemModel;
class QTableView;

namespace vantora {

class CancelReceiptDialog;
class CustomButton;
class CustomText;
class DropDown;
class FamilyAccountModel;
class LoadStateView;
class TakePaymentDialog;

// The family's account on the parent's page: for the term chosen (the current one at
// first), each child's fee, what was paid and what is owed, with the family's total;
// "Take a payment" for the current term, which opens its receipt in the document
// preview; and the family's receipts, which can be printed again or cancelled. Follows payments, fees and receipts written anywhere.
class FamilyAccountPanel : public QWidget
{
    Q_OBJECT

public:
    explicit FamilyAccountPanel(const QString &parentId, QWidget *parent = nullptr);

    const FamilyAccount &account() const { return m_account; }
    LoadStateView *state() const { return m_state; }
    DropDown *termChoice() const { return m_terms; }
    QTableView *children() const { return m_table; }
    CustomText *total() const { return m_total; }
    QListView *receipts() const { return m_receipts; }
    CustomButton *takePaymentButton() const { return m_takePayment; }
    CustomButton *cancelReceiptButton() const { return m_cancelReceipt; }

    void openTakePayment();
    // The receipt chosen in the list, in the document preview.
    void openReceipt();
    void openCancelReceipt();

Q_SIGNALS:
    // A payment was taken: its receipt.
    void paymentTaken(const ReceiptModel &receipt);

private:
    QWidget *buildContent();
    void read();
    void show(const FamilyAccount &account);
    void take();
    void cancelReceipt();
    void closeDialog(QWidget *dialog);
    ReceiptModel currentReceipt() const;

    QString m_parentId;
    QString m_termId; // empty: the current term
    FamilyAccount m_account;
    LoadStateView *m_state;
    DropDown *m_terms = nullptr;
    QTableView *m_table = nullptr;
    FamilyAccountModel *m_model = nullptr;
    CustomText *m_total = nullptr;
    CustomText *m_unreadable = nullptr;
    CustomButton *m_takePayment = nullptr;
    QListView *m_receipts = nullptr;
    QStandardItemModel *m_receiptRows = nullptr;
    CustomButton *m_openReceipt = nullptr;
    CustomButton *m_cancelReceipt = nullptr;
    QPointer<TakePaymentDialog> m_takeDialog;
    QPointer<CancelReceiptDialog> m_cancelDialog;
    LatestAnswer m_reads;
    bool m_writing = false;
};

} // namespace vantora
