#pragma once

#include "core/backend/backend_error.h"

namespace vantora {

// The store stayed locked by another program's write for longer than this program
// waits. Nothing was changed; the same operation may be tried again later.
class StoreBusyError : public BackendError
{
public:
    using BackendError::BackendError;

    void raise() const override { throw *this; }
    StoreBusyError *clone() const override { return new StoreBusyError(*this); }
};

} // namespace vantora
