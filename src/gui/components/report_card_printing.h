#pragma once

#include "core/print/printed_document.h"
#include "core/services/report_card.h"
#include "toolkit/counted_progress_dialog.h"
#include "toolkit/progress_handle.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>

class QWidget;

namespace vantora {

// Report cards from their read to the document preview: a progress that counts the
// cards made ("Report cards: 12 of 30") and can be cancelled while the cards are read
// and made off the window's thread, then the preview pushed above the screen; a failure
// in the "Error" alert. A child of the screen that starts it: closing the screen stops
// the work.
//   ReportCardPrinting::start(this, FirebaseConnect().getGroupReportCards(groupId),
//                             QStringLiteral("The group has no students."));
class ReportCardPrinting : public QObject
{
    Q_OBJECT

public:
    // `emptyText` is the failure shown when the read brings no card.
    static ReportCardPrinting *start(QWidget *screen, QFuture<QList<ReportCard>> read, const QString &emptyText);
    ~ReportCardPrinting() override;

    CountedProgressDialog *dialog() const { return m_dialog; }
    void cancel();

Q_SIGNALS:
    // The preview was pushed, or the work failed or was cancelled.
    void finished();

private:
    ReportCardPrinting(QWidget *screen, const QString &emptyText);
    void cardsRead(const QList<ReportCard> &cards);
    void printingEnded();
    void fail(const QString &message);
    void end();

    QPointer<QWidget> m_screen;
    QString m_emptyText;
    QString m_fileName;
    QPointer<CountedProgressDialog> m_dialog;
    ProgressHandle m_progress;
    QFutureWatcher<PrintedDocument> m_printing;
    bool m_cancelled = false;
    bool m_ended = false;
};

} // namespace vantora
