/*
 * Builds the maker on the calling thread, then gives the worker's task its own copies of it and of
 * the receipt, so the caller need not keep either alive.
 */
#include "core/print/receipt_printing.h"

#include "core/print/print_later.h"

namespace vantora {

QFuture<PrintedDocument> printReceipt(const ReceiptModel &receipt, const SchoolIdentity &school, const Money &money,
                                      const QFont &font)
{
    const ReceiptDocument maker(school, money, font);
    return printLater([maker, receipt] { return maker.document(receipt); });
}

} // namespace vantora
