#pragma once

#include "core/money.h"
#include "core/print/paged_document.h"
#include "core/services/outstanding.h"
#include "core/services/school_identity.h"

namespace vantora {

// Who still owes, as printed pages: the school, the term, the term's totals, what the
// list shows ("Every level", "KET 1 – Group 1"), then a table of the rows in the order
// shown, running on over as many pages as it takes.
class OutstandingDocument
{
public:
    OutstandingDocument(const SchoolIdentity &school, const Money &money, const QFont &font)
        : m_school(school), m_money(money), m_font(font) {}

    PagedDocument document(const Outstanding &term, const QList<OutstandingRow> &rows, const QString &shown) const;

private:
    SchoolIdentity m_school;
    Money m_money;
    QFont m_font;
};

} // namespace vantora
