#pragma once

#include <QWidget>

namespace vantora {

class CustomButton;

// Two choices on a dark-blue pill; the active one is white with a dark-blue label.
// Pressing either half emits toggled(); the owner flips its own flag and passes it
// back with setToggled(), so the widget never disagrees with the screen's state.
class CustomToggleButton : public QWidget
{
    Q_OBJECT

public:
    explicit CustomToggleButton(const QString &firstTitle, const QString &secondTitle,
                                QWidget *parent = nullptr);

    void setTitles(const QString &firstTitle, const QString &secondTitle);
    void setFontSize(qreal pointSize);
    void setMetrics(int pillWidth, int pillHeight, int buttonWidth, int buttonHeight);

    // false: the first half is active; true: the second half is.
    void setToggled(bool toggled);
    bool isToggled() const { return m_toggled; }

    CustomButton *firstButton() const { return m_first; }
    CustomButton *secondButton() const { return m_second; }

Q_SIGNALS:
    void toggled();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyState();
    static void setActive(CustomButton *button, bool active);

    CustomButton *m_first = nullptr;
    CustomButton *m_second = nullptr;
    bool m_toggled = false;
};

} // namespace vantora
