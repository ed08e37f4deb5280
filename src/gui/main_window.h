#pragma once

#include <QMainWindow>

namespace vantora {

class Navigator;

// The program's one window; every screen is a route of its navigator.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr QSize kMinimumSize{1280, 720};

    explicit MainWindow(QWidget *parent = nullptr);
    Navigator *navigator() const { return m_navigator; }

private:
    Navigator *m_navigator = nullptr;
};

} // namespace vantora
