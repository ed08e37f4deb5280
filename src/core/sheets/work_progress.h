#pragma once

#include <atomic>

namespace vantora {

// How far a long job on another thread is, for the window to show: written by the job,
// read by a timer of the window.
struct WorkProgress
{
    std::atomic<long long> done{0};
    std::atomic<long long> total{0};

    void set(long long doneSoFar, long long all)
    {
        total.store(all, std::memory_order_relaxed);
        done.store(doneSoFar, std::memory_order_relaxed);
    }
};

} // namespace vantora
