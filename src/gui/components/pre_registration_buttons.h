#pragma once

#include <QWidget>

namespace vantora {

class CustomButton;

// "Add" and "Reject", one under the other, in the last column of a pre-registration's
// card. It lies over the card that PreRegistration paints, while the card is in view.
class PreRegistrationButtons : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ButtonWidth = 110;
    static constexpr int ButtonHeight = 35;

    explicit PreRegistrationButtons(QWidget *parent = nullptr);

    // `canAdmit`: "Add" is offered; `busy`: a write for this card is on its way, so
    // neither button answers; `student` names the card for assistive technology.
    void setState(bool canAdmit, bool busy, const QString &student);

    CustomButton *addButton() const { return m_add; }
    CustomButton *rejectButton() const { return m_reject; }

Q_SIGNALS:
    void addPressed();
    void rejectPressed();

private:
    CustomButton *m_add;
    CustomButton *m_reject;
};

} // namespace vantora
