#pragma once

#include "toolkit/painted_button.h"

#include <QColor>

namespace vantora {

// A round button showing one Material icon; its accessible name says what it does.
class IconButton : public PaintedButton
{
    Q_OBJECT

public:
    IconButton(const QString &iconName, const QString &accessibleName, const QColor &color,
               int iconSize = 24, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_iconName;
    QColor m_color;
    int m_iconSize;
};

} // namespace vantora
