#pragma once

#include <QtGlobal>

#include <ctime>

namespace vantora::bench {

// The machine's monotonic clock in nanoseconds: the same for every process, so that a
// time taken in one process can be compared with a time taken in another.
inline qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace vantora::bench
