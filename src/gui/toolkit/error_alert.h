#pragma once

#include "toolkit/palette.h"

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

namespace vantora {

class AlertDialog;

// The one way to report a failure in a dialog: titled "Error", the failure's text,
// one "Ok" button; a click outside does not close it. `from` is any widget of the
// window. "Ok" closes the alert, then calls `afterOk`. Returns the alert, or nullptr
// when `from` is not shown by a navigator.
//   showErrorAlert(this, message);
AlertDialog *showErrorAlert(const QWidget *from, const QString &message,
                            const QColor &okColor = palette::errorRed(), std::function<void()> afterOk = {});

} // namespace vantora
