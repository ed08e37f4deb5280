/*
 * Takes report cards from a pending read, through printing on a watched future, to a preview page,
 * under one progress dialog. start() leads the read to cardsRead(), which begins the printing, and
 * the watcher's finished signal leads to printingEnded(), which pushes the preview. Success,
 * failure and cancel each close the progress and pass through end(), whose m_ended flag keeps
 * later callbacks from acting again.
 */
#include "components/report_card_printing.h"

#include "core/print/report_card_document.h"
#include "core/print/report_card_printing.h"
#include "core/services/firebase_connect.h"
#include "toolkit/counted_progress_dialog.h"
#include "toolkit/document_preview_page.h"
#include "toolkit/navigator.h"
#include "toolkit/when_finished.h"

#include <QApplication>

namespace vantora {

ReportCardPrinting *ReportCardPrinting::start(QWidget *screen, QFuture<QList<ReportCard>> read,
                                              const QString &emptyText)
{
    auto *printing = new ReportCardPrinting(screen, emptyText);
    whenFinished(
        read, printing, [printing](const QList<ReportCard> &cards) { printing->cardsRead(cards); },
        [printing](const QString &message) { printing->fail(message); });
    return printing;
}

ReportCardPrinting::ReportCardPrinting(QWidget *screen, const QString &emptyText)
    : QObject(screen), m_screen(screen), m_emptyText(emptyText)
{
    auto [dialog, progress] = CountedProgressDialog::push(Navigator::of(screen), tr("Report cards"));
    m_dialog = dialog;
    m_progress = progress;
    if (m_dialog)
        connect(m_dialog, &CountedProgressDialog::cancelPressed, this, &ReportCardPrinting::cancel);
    connect(&m_printing, &QFutureWatcherBase::progressValueChanged, this, [this](int done) {
        if (m_dialog)
            m_dialog->setCount(done, m_printing.progressMaximum());
    });
    connect(&m_printing, &QFutureWatcherBase::finished, this, &ReportCardPrinting::printingEnded);
}

ReportCardPrinting::~ReportCardPrinting()
{
    // The screen closed first: the worker stops at its next card, and is waited for (a
    // card's work at most), since it lays text out with the application's fonts.
    m_printing.future().cancel();
    m_printing.waitForFinished();
    m_progress.close();
}

void ReportCardPrinting::cardsRead(const QList<ReportCard> &cards)
{
    // Cancelling does not stop the read itself, so cards that still arrive before the deferred
    // deletion are dropped here.
    if (m_cancelled)
        return;
    if (cards.isEmpty()) {
        fail(m_emptyText);
        return;
    }
    if (m_dialog)
        m_dialog->setCount(0, int(cards.size()));
    m_fileName = ReportCardDocument::fileNameOf(cards);
    m_printing.setFuture(printReportCards(cards, FirebaseConnect().schoolIdentity(), QApplication::font()));
}

void ReportCardPrinting::printingEnded()
{
    if (m_cancelled || m_ended)
        return;
    const QFuture<PrintedDocument> future = m_printing.future();
    // A future that ended in an exception also counts as cancelled, and result() may only be
    // called once a result exists.
    if (future.isCanceled() || future.resultCount() == 0) {
        fail(tr("The report cards could not be made."));
        return;
    }
    m_progress.close();
    Navigator *navigator = m_screen ? Navigator::of(m_screen) : nullptr;
    if (navigator)
        navigator->push(new DocumentPreviewPage(future.result(), m_fileName));
    end();
}

void ReportCardPrinting::cancel()
{
    if (m_ended)
        return;
    // The watcher still reports finished after a cancel; this flag makes printingEnded() ignore it
    // instead of raising the error alert.
    m_cancelled = true;
    m_printing.future().cancel();
    m_progress.close();
    end();
}

void ReportCardPrinting::fail(const QString &message)
{
    if (m_ended)
        return;
    m_progress.closeWithError(message);
    end();
}

void ReportCardPrinting::end()
{
    // Set before the signal, so a listener that calls cancel() finds nothing left to do;
    // deleteLater() keeps the object alive until the calling handlers have returned.
    m_ended = true;
    Q_EMIT finished();
    deleteLater();
}

} // namespace vantora
