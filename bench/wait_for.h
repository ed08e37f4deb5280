#pragma once

#include <QCoreApplication>
#include <QFuture>
#include <QFutureWatcher>

namespace vantora::bench {

// Waits as a screen does, in the event loop until the result arrives: QFuture's own
// waitForFinished() would run an operation still queued on this thread instead of the
// worker. Rethrows the operation's failure.
template<class Result>
Result waitFor(QFuture<Result> future)
{
    QFutureWatcher<Result> watcher;
    watcher.setFuture(future);
    while (!watcher.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if constexpr (std::is_void_v<Result>)
        future.waitForFinished();
    else
        return future.result();
}

} // namespace vantora::bench
