#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace vantora {

// A rotating arc that says "something is loading". It only animates while shown.
class CircularProgressIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit CircularProgressIndicator(QWidget *parent = nullptr);

    void setColor(const QColor &color);
    QColor color() const;
    void setStrokeWidth(qreal width);
    bool isSpinning() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QVariantAnimation *m_turn;
    QColor m_color;
    qreal m_strokeWidth = 4.0;
    qreal m_phase = 0.0;
};

} // namespace vantora
