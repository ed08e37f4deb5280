#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace vantora {

// One entry of a Navigator's stack.
struct Route
{
    enum class Kind { Page, Dialog, BottomSheet };

    QString name;
    QVariant argument;
    Kind kind = Kind::Page;
    QPointer<QWidget> widget;
    bool dismissibleByScrim = false;

    bool isOverlay() const;
    // True when `w` is the route's widget or lies inside it.
    bool holds(const QWidget *w) const;
};

} // namespace vantora
