#pragma once

#include "core/print/printed_document.h"
#include "core/print/receipt_document.h"

#include <QFuture>

namespace vantora {

// The receipt as a printed document, made on a worker thread of the global pool.
QFuture<PrintedDocument> printReceipt(const ReceiptModel &receipt, const SchoolIdentity &school, const Money &money,
                                      const QFont &font);

} // namespace vantora
