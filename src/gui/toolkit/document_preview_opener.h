#pragma once

#include "core/print/printed_document.h"

#include <QFuture>

class QWidget;

namespace vantora {

// Waits for a document being made off the window's thread behind the progress dialog,
// then shows it in the document preview above `screen` (print, save as PDF); a failure
// ends in the "Error" alert:
//   openDocumentPreview(this, printLater([rows, money] { return OutstandingDocument(money).document(rows); }),
//                       QStringLiteral("Outstanding.pdf"));
void openDocumentPreview(QWidget *screen, QFuture<PrintedDocument> printing, const QString &fileName);

} // namespace vantora
