/*
 * Runs the queued steps one after another from a polling timer. For each step, runStep() performs
 * the action, poll() waits for the condition, and capture() saves the window and calls runStep()
 * again. Failures are counted and reported, but don't end the tour.
 */
#include "screenshot_tour.h"

#include "main_window.h"

#include <cstdio>

namespace vantora {

namespace {
constexpr int kPollMs = 50;
// At one poll every 50 ms, a step is given up after 200 polls.
constexpr int kGiveUpMs = 10000;
constexpr int kSettleMs = 500;
} // namespace

ScreenshotTour::ScreenshotTour(MainWindow *window, const QDir &folder, QObject *parent)
    : QObject(parent), m_window(window), m_folder(folder)
{
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &ScreenshotTour::poll);
}

void ScreenshotTour::start()
{
    m_folder.mkpath(QStringLiteral("."));
    runStep();
}

void ScreenshotTour::runStep()
{
    // The index starts at -1, so the first call lands on step 0.
    ++m_index;
    if (m_index >= m_steps.size()) {
        Q_EMIT finished();
        return;
    }
    m_waited = 0;
    if (m_steps[m_index].action)
        m_steps[m_index].action();
    m_timer.start();
}

void ScreenshotTour::poll()
{
    m_waited += kPollMs;
    const Step &step = m_steps[m_index];
    const bool ready = !step.ready || step.ready();
    if (!ready && m_waited < kGiveUpMs)
        return;
    // Stopped before the settle time, so that one step can't schedule two captures. A step that
    // timed out is still photographed, which shows where it got stuck.
    m_timer.stop();
    if (!ready) {
        ++m_failures;
        std::fprintf(stderr, "%s: the screen did not become ready\n", qPrintable(step.name));
    }
    QTimer::singleShot(kSettleMs, this, &ScreenshotTour::capture);
}

void ScreenshotTour::capture()
{
    const QString file = m_folder.filePath(m_steps[m_index].name + QStringLiteral(".png"));
    if (!m_window->grab().save(file)) {
        ++m_failures;
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    } else {
        std::printf("%s\n", qPrintable(file));
    }
    runStep();
}

} // namespace vantora
