#pragma once

#include "toolkit/side_bar_item.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;
class QHBoxLayout;

namespace vantora {

class SideBar;
class SideBarController;

// A title bar over a row of the collapsible side bar and the view of the selected entry.
// The view is made anew each time an entry is selected; the previous one is discarded.
class SideBarShell : public QWidget
{
    Q_OBJECT

public:
    using ViewFactory = std::function<QWidget *(int index)>;

    SideBarShell(QWidget *titleBar, const QList<SideBarItem> &items, ViewFactory makeView,
                 QWidget *parent = nullptr);

    SideBarController *controller() const { return m_controller; }
    SideBar *sideBar() const { return m_sideBar; }
    QWidget *currentView() const { return m_view; }

Q_SIGNALS:
    void viewChanged(int index);

private:
    void showView(int index);

    ViewFactory m_makeView;
    SideBarController *m_controller = nullptr;
    SideBar *m_sideBar = nullptr;
    QHBoxLayout *m_body = nullptr;
    QPointer<QWidget> m_view;
};

} // namespace vantora
