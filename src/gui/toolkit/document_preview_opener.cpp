#include "toolkit/document_preview_opener.h"

#include "toolkit/document_preview_page.h"
#include "toolkit/navigator.h"
#include "toolkit/progress_handle.h"
#include "toolkit/when_finished.h"

namespace vantora {

void openDocumentPreview(QWidget *screen, QFuture<PrintedDocument> printing, const QString &fileName)
{
    Navigator *navigator = Navigator::of(screen);
    if (!navigator)
        return;
    ProgressHandle progress = navigator->pushProgressDialog();
    if (!progress.dialog())
        return;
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
