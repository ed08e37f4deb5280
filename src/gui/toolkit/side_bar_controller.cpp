/*
 * Holds the selected index and the extended flag and signals a change after storing it. Setting
 * the held value again is silent, which lets slots call back into the setters without looping.
 */
#include "toolkit/side_bar_controller.h"

namespace vantora {

SideBarController::SideBarController(QObject *parent) : QObject(parent)
{
}

int SideBarController::selectedIndex() const
{
    return m_selectedIndex;
}

bool SideBarController::isExtended() const
{
    return m_extended;
}

void SideBarController::selectIndex(int index)
{
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    Q_EMIT selectedIndexChanged(index);
}

void SideBarController::setExtended(bool extended)
{
    if (extended == m_extended)
        return;
    m_extended = extended;
    Q_EMIT extendedChanged(extended);
}

void SideBarController::toggle()
{
    setExtended(!m_extended);
}

} // namespace vantora
