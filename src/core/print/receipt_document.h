#pragma once

#include "core/model/receipt_model.h"
#include "core/money.h"
#include "core/print/paged_document.h"
#include "core/print/school_letterhead.h"

namespace vantora {

// A receipt as a printed page: the school's name, address and logo; the number and the
// date; the family; a line per child with the term and the amount; the total; how it was
// paid and its reference; who received it; what the family still owes for the term
// after it. A cancelled receipt says so across the page, with why, who and when. Made
// from the stored receipt alone, so that it prints the same every time.
class ReceiptDocument
{
public:
    // Reads the logo file, if the school names one.
    ReceiptDocument(const SchoolIdentity &school, const Money &money, const QFont &font);

    PagedDocument::Part part(const ReceiptModel &receipt) const;
    PagedDocument document(const ReceiptModel &receipt) const;
    // "Receipt 2026-0001.pdf".
    static QString fileNameOf(const ReceiptModel &receipt);

private:
    SchoolLetterhead m_letterhead;
    Money m_money;
    QFont m_font;
};

} // namespace vantora
