#pragma once

#include <QtGlobal>

#include <atomic>
#include <thread>

namespace vantora::bench {

// The most anonymous memory (the heaps, not the mapped store file) the process held
// while this lived, above what it held when this was created; sampled every millisecond
// on a thread of its own. Memory freed before is given back to the system first, so that
// what is allocated in between shows even where it reuses freed memory.
class AnonymousMemoryPeak
{
public:
    AnonymousMemoryPeak();
    ~AnonymousMemoryPeak();
    AnonymousMemoryPeak(const AnonymousMemoryPeak &) = delete;
    AnonymousMemoryPeak &operator=(const AnonymousMemoryPeak &) = delete;

    double aboveStartMb() const;

private:
    qint64 m_startKb;
    std::atomic<qint64> m_peakKb;
    std::atomic<bool> m_stop{false};
    std::thread m_sampler;
};

} // namespace vantora::bench
