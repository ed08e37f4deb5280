#pragma once

#include "toolkit/palette.h"

#include <QColor>
#include <QWidget>

class QLabel;

namespace vantora {

// A short message across the bottom of a window that goes away by itself.
class SnackBar : public QWidget
{
    Q_OBJECT

public:
    // Shows `text` in the window holding `anyWidgetInWindow`, replacing a message
    // still shown there.
    static void show(QWidget *anyWidgetInWindow, const QString &text, int milliseconds,
                     QColor background = palette::errorRed());

    QString text() const;
    QColor background() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    SnackBar(const QString &text, const QColor &background, QWidget *window);
    void placeAtBottom();

    QLabel *m_label;
    QColor m_background;
};

} // namespace vantora
