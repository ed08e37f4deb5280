#pragma once

#include "screen_timer.h" // pumpUntil

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

namespace vantora::bench {

// Pumps events for a while, then returns.
inline void pumpFor(qint64 ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
}

// Lays out and paints the widget now rather than at the next events: shown means on screen.
inline void showNow(QWidget &widget)
{
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    widget.repaint();
}

} // namespace vantora::bench
