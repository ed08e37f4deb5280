#pragma once

#include <QWidget>

namespace vantora {

class CustomButton;
class CustomText;
class CustomTextFormField;

// Cancelling a receipt: why, then "Cancel the receipt" (the destructive choice, so the
// dialog opens on "Keep it"). The page that opens it cancels the receipt.
class CancelReceiptDialog : public QWidget
{
    Q_OBJECT

public:
    explicit CancelReceiptDialog(const QString &number, QWidget *parent = nullptr);

    QString reason() const;
    CustomTextFormField *reasonField() const { return m_reason; }
    CustomButton *cancelReceiptButton() const { return m_confirm; }
    CustomButton *keepButton() const { return m_keep; }
    void showFailure(const QString &text);
    void setCancelling(bool cancelling);

Q_SIGNALS:
    void confirmed();
    void kept();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CustomTextFormField *m_reason;
    CustomText *m_failure;
    CustomButton *m_confirm;
    CustomButton *m_keep;
};

} // namespace vantora
