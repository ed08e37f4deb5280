#pragma once

#include <QObject>

namespace vantora {

// Which side bar item is selected and whether the bar shows its labels.
class SideBarController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE selectIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(bool extended READ isExtended WRITE setExtended NOTIFY extendedChanged)

public:
    explicit SideBarController(QObject *parent = nullptr);

    int selectedIndex() const;
    bool isExtended() const;

public Q_SLOTS:
    void selectIndex(int index);
    void setExtended(bool extended);
    void toggle();

Q_SIGNALS:
    void selectedIndexChanged(int index);
    void extendedChanged(bool extended);

private:
    int m_selectedIndex = 0;
    bool m_extended = false;
};

} // namespace vantora
