#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace vantora {

// Sizes given as fractions of the window (window_metrics.h) are applied again each
// time the widget is shown or resized, so that they follow the window:
//   new WindowSizeFollower(this, [this] { applySizes(); });
// The follower is a child of the widget.
class WindowSizeFollower : public QObject
{
    Q_OBJECT

public:
    WindowSizeFollower(QWidget *widget, std::function<void()> apply);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_widget;
    std::function<void()> m_apply;
};

} // namespace vantora
