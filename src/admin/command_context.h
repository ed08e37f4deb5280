#pragma once

#include "core/backend/backend_app.h"

#include <QStringList>
#include <QTextStream>

namespace vantora::admin {

// A command's failure: printed to standard error, exit code 1 (2 for bad usage).
struct CommandError
{
    QString message;
    int exitCode = 1;
};

struct CommandContext
{
    BackendApp &app;
    QStringList arguments; // after the command's own name
    QTextStream &out;
};

// Runs work on the backend's worker and waits: the tool has no window to keep alive.
template<class Work>
auto runNow(BackendApp &app, Work work)
{
    auto future = app.run(std::move(work));
    future.waitForFinished();
    using Result = std::invoke_result_t<Work &, BackendApp &>;
    if constexpr (!std::is_void_v<Result>)
        return future.result();
}

} // namespace vantora::admin
