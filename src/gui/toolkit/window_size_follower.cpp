/*
 * Calls back when the widget is shown or resized, by filtering that widget's events.
 */
#include "toolkit/window_size_follower.h"

#include <QEvent>
#include <QWidget>

namespace vantora {

WindowSizeFollower::WindowSizeFollower(QWidget *widget, std::function<void()> apply)
    : QObject(widget), m_widget(widget), m_apply(std::move(apply))
{
    widget->installEventFilter(this);
}

bool WindowSizeFollower::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        m_apply();
    // The base class returns false here, so the widget still gets the event, after the callback.
    return QObject::eventFilter(watched, event);
}

} // namespace vantora
