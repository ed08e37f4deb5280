#pragma once

#include <QFrame>
#include <QVBoxLayout>

class QPainter;

namespace vantora {

// A fixed-size box with a rounded dark-blue outline; its content goes in contentLayout().
class CustomMessagesContainer : public QFrame
{
    Q_OBJECT

public:
    explicit CustomMessagesContainer(int width, int height, QWidget *parent = nullptr);

    QVBoxLayout *contentLayout() const { return m_content; }

    // The frame itself, for lists that paint their cards: a dark-blue outline of width 1
    // with corners of radius 20 around `rect`, nothing filled.
    static void paintFrame(QPainter &painter, const QRectF &rect);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_content = nullptr;
};

} // namespace vantora
