/*
 * Tells overlays from pages and decides whether a widget belongs to a route.
 */
#include "toolkit/route.h"

namespace vantora {

bool Route::isOverlay() const
{
    return kind != Kind::Page;
}

bool Route::holds(const QWidget *w) const
{
    // isAncestorOf() is false for the widget itself, hence the separate comparison.
    return widget && w && (w == widget || widget->isAncestorOf(w));
}

} // namespace vantora
