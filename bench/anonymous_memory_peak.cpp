/*
 * Takes a baseline of RssAnon just after trimming the heap, then lets a thread raise an atomic
 * peak that starts at that baseline, so the result is never below zero.
 */
#include "anonymous_memory_peak.h"

#include "process_memory.h"

#include <malloc.h>

#include <chrono>

namespace vantora::bench {

namespace {

qint64 trimmedAnonymousKb()
{
    malloc_trim(0);
    return ProcessMemory::kilobytes("RssAnon");
}

} // namespace

AnonymousMemoryPeak::AnonymousMemoryPeak() : m_startKb(trimmedAnonymousKb()), m_peakKb(m_startKb)
{
    m_sampler = std::thread([this] {
        while (!m_stop) {
            const qint64 now = ProcessMemory::kilobytes("RssAnon");
            if (now > m_peakKb)
                m_peakKb = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

AnonymousMemoryPeak::~AnonymousMemoryPeak()
{
    // Set before the join, which would otherwise wait forever on the loop.
    m_stop = true;
    m_sampler.join();
}

double AnonymousMemoryPeak::aboveStartMb() const
{
    return double(m_peakKb - m_startKb) / 1024.0;
}

} // namespace vantora::bench
