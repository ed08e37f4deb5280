/*
 * Puts a navigator on a hidden host widget and pushes a home page at once, so whatever a test
 * pushes has a route beneath it. Tests that need focus call show() first.
 */
#include "navigator_host.h"

#include "toolkit/scrim_overlay.h"

#include <QApplication>
#include <QTest>

namespace vantora::test {

NavigatorHost::NavigatorHost() : m_host(std::make_unique<QWidget>()), m_navigator(new Navigator(m_host.get()))
{
    m_host->resize(800, 600);
    auto *home = new QWidget;
    home->setObjectName(QStringLiteral("page_home"));
    m_navigator->push(home, QStringLiteral("home"));
}

bool NavigatorHost::show()
{
    m_host->show();
    QApplication::setActiveWindow(m_host.get());
    return QTest::qWaitForWindowActive(m_host.get());
}

ScrimOverlay *NavigatorHost::overlayOf(const Route *route)
{
    // Null as well for an ordinary page, whose parent is no scrim.
    return route && route->widget ? qobject_cast<ScrimOverlay *>(route->widget->parentWidget()) : nullptr;
}

} // namespace vantora::test
