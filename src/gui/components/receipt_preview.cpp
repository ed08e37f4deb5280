/*
 * Both overloads meet in one preview: the one given a number reads the receipt first, then hands
 * it to the one given a model.
 */
#include "components/receipt_preview.h"

#include "core/print/receipt_printing.h"
#include "core/services/firebase_connect.h"
#include "toolkit/document_preview_opener.h"
#include "toolkit/error_alert.h"
#include "toolkit/when_finished.h"

#include <QApplication>
#include <QWidget>

namespace vantora {

void openReceiptPreview(QWidget *screen, const ReceiptModel &receipt)
{
    const FirebaseConnect service;
    // The application font is read here, on the calling thread, and handed to the printing as a
    // value.
    openDocumentPreview(screen, printReceipt(receipt, service.schoolIdentity(), service.money(), QApplication::font()),
                        ReceiptDocument::fileNameOf(receipt));
}

void openReceiptPreview(QWidget *screen, const QString &number)
{
    whenFinished(
        FirebaseConnect().getReceipt(number), screen,
        [screen](const ReceiptModel &receipt) { openReceiptPreview(screen, receipt); },
        [screen](const QString &message) { showErrorAlert(screen, message); });
}

} // namespace vantora
