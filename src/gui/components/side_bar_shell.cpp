/*
 * Stacks a title bar over a side bar and swaps the view beside it as the selection changes. The
 * controller holds the selected index and its signal drives showView, which asks the factory for a
 * widget.
 */
#include "components/side_bar_shell.h"

#include "components/side_navigation_bar_item.h"
#include "toolkit/side_bar.h"
#include "toolkit/side_bar_controller.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vantora {

SideBarShell::SideBarShell(QWidget *titleBar, const QList<SideBarItem> &items, ViewFactory makeView,
                           QWidget *parent)
    : QWidget(parent), m_makeView(std::move(makeView)), m_controller(new SideBarController(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar);
    m_body = new QHBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    column->addLayout(m_body, 1);
    m_sideBar = new SideBar(shellSideBarTheme(), shellSideBarExtendedTheme(), items, m_controller, this);
    m_sideBar->setObjectName(QStringLiteral("sideBar"));
    m_body->addWidget(m_sideBar);
    connect(m_controller, &SideBarController::selectedIndexChanged, this, &SideBarShell::showView);
    // The connection reports only later changes, so the first view is made by a direct call. It
    // needs m_body, and its viewChanged goes out before the creator can connect.
    showView(m_controller->selectedIndex());
}

void SideBarShell::showView(int index)
{
    QWidget *next = m_makeView(index);
    if (!next)
        next = new QWidget; // a view that does not exist yet leaves the body empty
    next->setObjectName(next->objectName().isEmpty() ? QStringLiteral("shellView") : next->objectName());
    if (m_view) {
        m_body->replaceWidget(m_view, next);
        m_view->hide();
        // Deletion waits for the event loop, so a view whose own handler caused the change is
        // still alive when control returns to it.
        m_view->deleteLater();
    } else {
        m_body->addWidget(next, 1);
    }
    m_view = next;
    Q_EMIT viewChanged(index);
}

} // namespace vantora
