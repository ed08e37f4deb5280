#pragma once

#include "core/backend/backend_app.h"

namespace vantora {

// Runs work on the backend's worker and waits: for tools, which have no window to keep
// alive. The work's failure is rethrown here.
template<class Work>
auto runNow(BackendApp &app, Work work)
{
    auto future = app.run(std::move(work));
    future.waitForFinished();
    using Result = std::invoke_result_t<Work &, BackendApp &>;
    if constexpr (!std::is_void_v<Result>)
        return future.result();
}

} // namespace vantora
