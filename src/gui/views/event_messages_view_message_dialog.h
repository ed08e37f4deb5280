#pragma once

#include "core/model/parent_model.h"

#include <QWidget>

#include <optional>

namespace vantora {

class CustomButton;
class CustomText;
class CustomTextFormField;
class EventMessagesViewParentSelector;

// "Send a New Message": the parent selector, the message field and "Send". The chosen
// parent and the text belong to the page that opens the dialog, so they outlive it.
class EventMessagesViewMessageDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr int messageLimit = 250;

    EventMessagesViewMessageDialog(const std::optional<ParentModel> &chosen, const QString &text,
                                   QWidget *parent = nullptr);

    EventMessagesViewParentSelector *selector() const { return m_selector; }
    CustomTextFormField *messageField() const { return m_message; }
    CustomButton *sendButton() const { return m_send; }
    CustomText *failureText() const { return m_failure; }

    // While a message is on its way "Send" is disabled.
    void setSending(bool sending);
    // Says in the dialog why the message was not sent; what was typed stays.
    void showFailure(const QString &failure);

Q_SIGNALS:
    void parentChosen(const vantora::ParentModel &parent);
    void textEdited(const QString &text);
    void sendPressed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applySizes();

    EventMessagesViewParentSelector *m_selector;
    CustomTextFormField *m_message;
    CustomText *m_failure;
    CustomButton *m_send;
};

} // namespace vantora
