#pragma once

#include <QFrame>

namespace vantora {

// A white card with a thin dark-blue rounded outline that holds a form or a record.
class FormCard : public QFrame
{
    Q_OBJECT

public:
    explicit FormCard(QWidget *parent = nullptr);

    void setRadius(qreal radius);
    qreal radius() const { return m_radius; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius = 15;
};

} // namespace vantora
