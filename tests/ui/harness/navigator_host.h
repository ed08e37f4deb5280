#pragma once

#include "toolkit/navigator.h"

#include <memory>

namespace vantora {
class ScrimOverlay;
}

namespace vantora::test {

// A bare navigator in an 800 × 600 window showing one page named "page_home", for the
// toolkit's tests.
class NavigatorHost
{
public:
    NavigatorHost();

    QWidget *host() const { return m_host.get(); }
    Navigator *navigator() const { return m_navigator; }
    // Shows the window and waits until it is active.
    bool show();

    // The scrim a dialog or bottom sheet route is drawn on.
    static ScrimOverlay *overlayOf(const Route *route);

private:
    std::unique_ptr<QWidget> m_host;
    Navigator *m_navigator;
};

} // namespace vantora::test
