#pragma once

#include "toolkit/painted_button.h"

#include <QColor>

class QPainter;

namespace vantora {

// A round button showing one Material icon; its accessible name says what it does.
class IconButton : public PaintedButton
{
    Q_OBJECT

public:
    IconButton(const QString &iconName, const QString &accessibleName, const QColor &color,
               int iconSize = 24, QWidget *parent = nullptr);

    QSize sizeHint() const override;

    // Draws the icon centred in `area`, on a halo while focused, hovered or held down;
    // painted lists draw their icon buttons with it too.
    static void paintFace(QPainter &painter, const QRect &area, const QString &iconName, int iconSize,
                          const QColor &color, bool highlighted, bool down);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_iconName;
    QColor m_color;
    int m_iconSize;
};

} // namespace vantora
