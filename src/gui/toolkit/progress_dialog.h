#pragma once

#include <QWidget>

namespace vantora {

class CircularProgressIndicator;

// A small white box with a spinning indicator, shown while the program is busy.
class ProgressDialog : public QWidget
{
    Q_OBJECT

public:
    explicit ProgressDialog(QWidget *parent = nullptr);

    CircularProgressIndicator *indicator() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CircularProgressIndicator *m_indicator;
};

} // namespace vantora
