#pragma once

#include "toolkit/scrim_overlay.h"

class QVariantAnimation;

namespace vantora {

// An overlay whose content rises from the bottom edge of the host, across its full
// width, on a white sheet with rounded top corners.
class BottomSheet : public ScrimOverlay
{
    Q_OBJECT

public:
    BottomSheet(QWidget *content, QWidget *host);

    QRect contentGeometry() const override;
    // Content height: its size hint, at most half the host, unless the content
    // limits its own height with a maximum height.
    int sheetHeight() const;
    QVariantAnimation *riseAnimation() const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintSurface(QPainter &painter) override;

private:
    QVariantAnimation *m_rise;
    qreal m_risen = 0.0;
    bool m_hasRisen = false;
};

} // namespace vantora
