/*
 * Sizes the window to its minimum and gives the navigator a central host widget, kept apart from
 * the main window itself.
 */
#include "main_window.h"

#include "toolkit/navigator.h"

namespace vantora {

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainWindow"));
    setMinimumSize(kMinimumSize);
    resize(kMinimumSize);
    auto *host = new QWidget(this);
    host->setObjectName(QStringLiteral("navigatorHost"));
    setCentralWidget(host);
    m_navigator = new Navigator(host);
}

} // namespace vantora
