#pragma once

#include "core/print/printed_document.h"
#include "core/services/report_card.h"
#include "core/services/school_identity.h"

#include <QFuture>

namespace vantora {

// The report cards as one printed document, a part per card in the order given, made
// on a worker thread of the global pool (no widgets are used). The future's progress
// counts the cards done out of their number; cancelling it stops at the next card, and
// it then ends without a result.
QFuture<PrintedDocument> printReportCards(const QList<ReportCard> &cards, const SchoolIdentity &school,
                                          const QFont &font);

} // namespace vantora
