#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

namespace vantora::bench {

// Pumps events, as the program's event loop would, until done() holds; false when it
// did not within giveUpMs.
template<class Done>
bool pumpUntil(Done done, qint64 giveUpMs = 60000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > giveUpMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

// Pumps events for a while, then returns.
inline void pumpFor(qint64 ms)
{
    QElapsedTimer clock;
    clock.start();
    pumpUntil([&] { return clock.elapsed() >= ms; }, ms + 1000);
}

// Lays out and paints the widget now rather than at the next events: shown means on screen.
inline void showNow(QWidget &widget)
{
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    widget.repaint();
}

} // namespace vantora::bench
