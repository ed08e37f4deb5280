#pragma once

#include <QColor>
#include <QFrame>

class QPainter;

namespace vantora {

// A card with a thin dark-blue rounded outline that holds a form or a record; white
// unless given another fill (Qt::transparent shows what lies beneath).
class FormCard : public QFrame
{
    Q_OBJECT

public:
    explicit FormCard(QWidget *parent = nullptr);

    void setRadius(qreal radius);
    qreal radius() const { return m_radius; }
    void setFill(const QColor &fill);

    // The card's look in `rect`, for cards painted without a widget of their own.
    static void paintOutline(QPainter &painter, const QRectF &rect, qreal radius, const QColor &fill);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius = 15;
    QColor m_fill = Qt::white;
};

} // namespace vantora
