#include "toolkit/document_preview_opener.h"

#include "toolkit/document_preview_page.h"
#include "toolkit/navigator.h"
#include "toolkit/progress_handle.h"
#include "toolkit/when_finished.h"

#include <QFutureWatcher>

namespace vantora {

namespace {

// Lives with the progress dialog: when the dialog goes (the window closing, say), the
// document still being made is waited for, since it is laid out with the
// application's fonts, which must outlive the work.
class PrintingWait : public QObject
{
public:
    PrintingWait(const QFuture<PrintedDocument> &printing, QObject *dialog) : QObject(dialog)
    {
        m_printing.setFuture(printing);
    }
    ~PrintingWait() override { m_printing.waitForFinished(); }

private:
    QFutureWatcher<PrintedDocument> m_printing;
};

} // namespace

void openDocumentPreview(QWidget *screen, QFuture<PrintedDocument> printing, const QString &fileName)
{
    Navigator *navigator = Navigator::of(screen);
    if (!navigator) {
        printing.waitForFinished();
        return;
    }
    ProgressHandle progress = navigator->pushProgressDialog();
    if (!progress.dialog()) {
        printing.waitForFinished();
        return;
    }
    new PrintingWait(printing, progress.dialog());
    // The dialog is the context: when it is gone, so is the wait for the document.
    whenFinished(
        printing, progress.dialog(),
        [progress, fileName](const PrintedDocument &printed) mutable {
            Navigator *owner = Navigator::of(progress.dialog());
            progress.close();
            if (owner)
                owner->push(new DocumentPreviewPage(printed, fileName));
        },
        [progress](const QString &message) mutable { progress.closeWithError(message); });
}

} // namespace vantora
