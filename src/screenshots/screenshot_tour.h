#pragma once

#include <QDir>
#include <QObject>
#include <QTimer>

#include <functional>

namespace vantora {

class MainWindow;

// Walks through the program's screens one step at a time and saves the window after
// each step as a PNG. A step acts, waits until its condition holds (or gives up after
// ten seconds), lets animations settle, then grabs the window.
class ScreenshotTour : public QObject
{
    Q_OBJECT

public:
    struct Step
    {
        QString name;
        std::function<void()> action;
        std::function<bool()> ready;
    };

    ScreenshotTour(MainWindow *window, const QDir &folder, QObject *parent = nullptr);

    void add(Step step) { m_steps.append(std::move(step)); }
    void start();
    int failures() const { return m_failures; }

Q_SIGNALS:
    void finished();

private:
    void runStep();
    void poll();
    void capture();

    MainWindow *m_window;
    QDir m_folder;
    QList<Step> m_steps;
    int m_index = -1;
    int m_waited = 0;
    int m_failures = 0;
    QTimer m_timer;
};

} // namespace vantora
