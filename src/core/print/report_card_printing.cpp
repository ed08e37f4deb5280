/*
 * Hands the whole job to a pool thread and returns its future at once: every card is laid out as a
 * part first, then the parts are rendered, and the promise carries progress out and cancellation
 * in.
 */
#include "core/print/report_card_printing.h"

#include "core/print/report_card_document.h"

#include <QPromise>
#include <QtConcurrent>

namespace vantora {

QFuture<PrintedDocument> printReportCards(const QList<ReportCard> &cards, const SchoolIdentity &school,
                                          const QFont &font)
{
    // Captured by value, since the caller's arguments may be gone by the time the worker runs.
    return QtConcurrent::run([cards, school, font](QPromise<PrintedDocument> &promise) {
        promise.setProgressRange(0, int(cards.size()));
        promise.setProgressValue(0);
        const ReportCardDocument maker(school, font);
        PagedDocument document(ReportCardDocument::titleOf(cards));
        document.setFont(font);
        for (const ReportCard &card : cards)
            document.addPart(maker.part(card));
        std::optional<PrintedDocument> printed = PrintedDocument::make(document, [&promise](int part, int, const QString &) {
            promise.setProgressValue(part + 1);
            return !promise.isCanceled();
        });
        // A cancel can arrive after the last card, so it is checked again and the document
        // dropped. The future may thus finish empty: look for a result before taking one.
        if (printed && !promise.isCanceled())
            promise.addResult(std::move(*printed));
    });
}

} // namespace vantora
