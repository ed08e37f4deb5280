#pragma once

#include <QWidget>

namespace vantora {

// Sizes given as fractions of the window follow the window when it is resized.
inline int windowWidthFraction(const QWidget *w, double fraction)
{
    return int(w->window()->width() * fraction);
}

inline int windowHeightFraction(const QWidget *w, double fraction)
{
    return int(w->window()->height() * fraction);
}

} // namespace vantora
