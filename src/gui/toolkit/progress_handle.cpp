/*
 * Works through two guarded pointers, to the navigator and to its dialog, which turn null when
 * their object is destroyed. Calls test them first, so a late call falls through.
 */
#include "toolkit/progress_handle.h"

#include "toolkit/error_alert.h"
#include "toolkit/navigator.h"

namespace vantora {

ProgressHandle::ProgressHandle(Navigator *navigator, QWidget *dialog) : m_navigator(navigator), m_dialog(dialog)
{
}

bool ProgressHandle::isOpen() const
{
    return m_navigator && m_dialog && m_navigator->contains(m_dialog);
}

bool ProgressHandle::isTop() const
{
    return isOpen() && m_navigator->top() && m_navigator->top()->widget == m_dialog;
}

void ProgressHandle::close()
{
    if (isOpen())
        m_navigator->removeRoute(m_dialog);
    m_dialog = nullptr;
}

void ProgressHandle::closeWithError(const QString &message, const QColor &okColor)
{
    const QPointer<Navigator> navigator = m_navigator;
    close();
    if (navigator && navigator->host())
        showErrorAlert(navigator->host(), message, okColor);
}

void ProgressHandle::showErrorAbove(const QString &message, const QColor &okColor)
{
    if (!m_navigator || !m_navigator->host())
        return;
    // The callback keeps its own copy of the handle and so does not depend on this one still
    // existing. It is mutable because close() clears the copy's dialog pointer.
    showErrorAlert(m_navigator->host(), message, okColor, [progress = *this]() mutable { progress.close(); });
}

} // namespace vantora
