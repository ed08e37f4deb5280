#pragma once

#include "core/backend/backend_error.h"

namespace vantora {

// The disk that holds the store (or a file SQLite writes beside it) has no space left.
// The write was not made and the store is as it was; it may be tried again once there is
// room. Not a sign of a damaged store.
class SqliteDiskFullError : public BackendError
{
public:
    using BackendError::BackendError;

    void raise() const override { throw *this; }
    SqliteDiskFullError *clone() const override { return new SqliteDiskFullError(*this); }
};

} // namespace vantora
