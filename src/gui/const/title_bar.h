#pragma once

#include <QWidget>

class QHBoxLayout;

namespace vantora {

// The medium-blue bar, 64 pixels high, across the top of the two shells; its
// content goes in row().
class TitleBar : public QWidget
{
    Q_OBJECT

public:
    explicit TitleBar(QWidget *parent = nullptr);

    QHBoxLayout *row() const { return m_row; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_row;
};

} // namespace vantora
