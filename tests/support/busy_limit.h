#pragma once

#include "core/backend/store_busy_wait.h"

namespace vantora::test {

// Sets how long store connections wait for another program's lock, for one test, and
// puts the limit back (and drops any notice) afterwards.
class BusyLimit
{
public:
    explicit BusyLimit(int milliseconds) : m_saved(StoreBusyWait::limit())
    {
        StoreBusyWait::setLimit(std::chrono::milliseconds(milliseconds));
    }
    ~BusyLimit()
    {
        StoreBusyWait::setLimit(m_saved);
        StoreBusyWait::setNotice({});
    }
    BusyLimit(const BusyLimit &) = delete;
    BusyLimit &operator=(const BusyLimit &) = delete;

private:
    std::chrono::milliseconds m_saved;
};

} // namespace vantora::test
