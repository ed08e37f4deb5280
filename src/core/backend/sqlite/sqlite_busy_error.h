#pragma once

#include "core/backend/backend_error.h"

namespace vantora {

// The store stayed locked by another program's write for longer than this program
// waits. Nothing was changed; the same operation may be tried again later.
class SqliteBusyError : public BackendError
{
public:
    using BackendError::BackendError;

    void raise() const override { throw *this; }
    SqliteBusyError *clone() const override { return new SqliteBusyError(*this); }
};

} // namespace vantora
