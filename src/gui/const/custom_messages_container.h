#pragma once

#include <QFrame>
#include <QVBoxLayout>


namespace vantora {

// A fixed-size box with a rounded dark-blue outline; its content goes in contentLayout().
class CustomMessagesContainer : public QFrame
{
    Q_OBJECT

public:
    explicit CustomMessagesContainer(int width, int height, QWidget *parent = nullptr);

    QVBoxLayout *contentLayout() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_content = nullptr;
};

} // namespace vantora
