#pragma once

#include "core/backend/sqlite/sqlite_busy_wait.h"

namespace vantora::test {

// Sets how long store connections wait for another program's lock, for one test, and
// puts the limit back (and drops any notice) afterwards.
class BusyLimit
{
public:
    explicit BusyLimit(int milliseconds) : m_saved(SqliteBusyWait::limit())
    {
        SqliteBusyWait::setLimit(std::chrono::milliseconds(milliseconds));
    }
    ~BusyLimit()
    {
        SqliteBusyWait::setLimit(m_saved);
        SqliteBusyWait::setNotice({});
    }
    BusyLimit(const BusyLimit &) = delete;
    BusyLimit &operator=(const BusyLimit &) = delete;

private:
    std::chrono::milliseconds m_saved;
};

} // namespace vantora::test
