/*
 * Finds the navigator around a widget and shows an alert with a single button on it.
 */
#include "toolkit/error_alert.h"

#include "toolkit/alert_dialog.h"
#include "toolkit/navigator.h"

namespace vantora {

AlertDialog *showErrorAlert(const QWidget *from, const QString &message, const QColor &okColor,
                            std::function<void()> afterOk)
{
    Navigator *navigator = Navigator::of(from);
    // Without a navigator the message is not shown and afterOk is never called, so callers that
    // depend on either must check for the null result.
    if (!navigator)
        return nullptr;
    return AlertDialog::show(*navigator, QStringLiteral("Error"), message,
                             {AlertButton{QStringLiteral("Ok"), okColor, std::move(afterOk)}});
}

} // namespace vantora
