#pragma once

#include "measurement.h"
#include "process_memory.h"

#include "core/backend/backend_app.h"
#include "toolkit/fonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

namespace vantora::bench {

constexpr int ScreenRuns = 5;
constexpr qint64 ScreenGiveUpMs = 60000;

// Pumps events, as the program's event loop would, until done() holds; false when it
// did not within the give-up time.
template<class Done>
bool pumpUntil(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ScreenGiveUpMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

// Shown means on screen: lays the screens out now rather than at the next turn of the
// event loop, and then paints.
inline void layOutNow()
{
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// False until the window system has shown the screen's window: painting before that
// paints nothing.
inline bool exposed(const QWidget &screen)
{
    const QWindow *window = screen.window()->windowHandle();
    return window && window->isExposed();
}

inline bool paintedNow(QWidget &screen)
{
    if (!exposed(screen))
        return false;
    layOutNow();
    screen.repaint();
    return true;
}

// The median of the runs, printed with the peak memory so far. A run that never showed
// its data (-1) makes the whole measurement a miss.
inline Measurement screenMeasurement(const QString &operation, qsizetype rows, QList<double> times, double targetMs)
{
    std::sort(times.begin(), times.end());
    Measurement measurement;
    measurement.operation = operation;
    measurement.rows = rows;
    measurement.runs = int(times.size());
    measurement.serviceMs = times.first() < 0 ? std::numeric_limits<double>::infinity() : times.at(times.size() / 2);
    measurement.targetMs = targetMs;
    if (times.first() >= 0) {
        measurement.fastestMs = times.first();
        measurement.slowestMs = times.last();
    }
    std::printf("%s: median %.1f ms, peak memory so far %lld MB\n", qPrintable(operation), measurement.serviceMs,
                ProcessMemory::kilobytes("VmHWM") / 1024);
    std::fflush(stdout);
    return measurement;
}

// Opens a fresh screen, pumps events until it shows its data and returns the time taken;
// -1 when it never did. The screen reads through the default backend app.
template<class MakeScreen, class Shown>
double openUntilShown(MakeScreen makeScreen, Shown shown)
{
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QWidget> screen(makeScreen());
    screen->resize(1280, 720);
    screen->show();
    if (!pumpUntil([&] { return shown(*screen); }))
        return -1;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    screen.reset();
    BackendApp::defaultApp().waitForIdle();
    QApplication::processEvents();
    return ms;
}

// One warm-up, then the median of ScreenRuns openings.
template<class MakeScreen, class Shown>
Measurement timeScreen(const QString &operation, qsizetype rows, double targetMs, const DeploymentSettings &settings,
                       MakeScreen makeScreen, Shown shown)
{
    BackendApp::initializeDefault(settings);
    loadApplicationFonts();
    openUntilShown(makeScreen, shown);
    QList<double> times;
    for (int i = 0; i < ScreenRuns; ++i)
        times.append(openUntilShown(makeScreen, shown));
    BackendApp::shutdownDefault();
    return screenMeasurement(operation, rows, times, targetMs);
}

} // namespace vantora::bench
