/*
 * Joins a progress dialog to an asynchronous write: the dialog opens first, then the write starts,
 * and its outcome decides how the dialog closes.
 */
#include "toolkit/write_behind_progress.h"

#include "toolkit/navigator.h"
#include "toolkit/when_finished.h"

namespace vantora {

bool writeBehindProgress(QWidget *screen, ProgressHandle &progress, const std::function<QFuture<void>()> &startWrite,
                         std::function<void()> onSaved)
{
    Navigator *navigator = Navigator::of(screen);
    // Checked before startWrite() is called, so a false return means that no write was begun.
    if (!navigator || progress.isOpen())
        return false;
    progress = navigator->pushProgressDialog();
    // The handlers run only while the screen, which owns `progress`, lives.
    whenFinished(
        startWrite(), screen,
        [&progress, onSaved = std::move(onSaved)] {
            progress.close();
            if (onSaved)
                onSaved();
        },
        [&progress](const QString &message) { progress.closeWithError(message); });
    return true;
}

} // namespace vantora
