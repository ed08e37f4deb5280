#pragma once

#include "core/model/receipt_model.h"

class QWidget;

namespace vantora {

// Opens a receipt in the document preview above `screen` (print, save as PDF): the
// document is made off the window's thread behind the progress dialog, and a failure
// ends in the "Error" alert. By number, the receipt is read first, in the same wait.
void openReceiptPreview(QWidget *screen, const ReceiptModel &receipt);
void openReceiptPreview(QWidget *screen, const QString &number);

} // namespace vantora
