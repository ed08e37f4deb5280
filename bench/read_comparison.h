#pragma once

#include "measurement.h"
#include "same_records.h"

#include <QElapsedTimer>

#include <algorithm>
#include <ctime>
#include <vector>

namespace vantora::bench {

inline double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2.0;
}

// CPU time of every thread of the process: the service's worker included, and unlike
// wall time hardly changed by other programs competing for the processors.
inline double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The median, fastest and slowest of wall times into the measurement.
inline void describeTimes(Measurement &measurement, const std::vector<double> &wallMs)
{
    measurement.serviceMs = median(wallMs);
    const auto [fastest, slowest] = std::minmax_element(wallMs.cbegin(), wallMs.cend());
    measurement.fastestMs = *fastest;
    measurement.slowestMs = *slowest;
}

struct Samples
{
    std::vector<double> wallMs;
    std::vector<double> cpuMs;

    // Median, fastest and slowest wall time, and median CPU time, into the measurement.
    void describe(Measurement &measurement) const
    {
        describeTimes(measurement, wallMs);
        measurement.serviceCpuMs = median(cpuMs);
    }

    // The result is released after the clocks stop, as a screen would keep it.
    template<class Read>
    void take(Read &read)
    {
        takeThen(read, [] {});
    }

    // after() runs once the clocks have stopped.
    template<class Read, class After>
    void takeThen(Read &read, After after)
    {
        QElapsedTimer timer;
        const double cpuStart = processCpuMs();
        timer.start();
        [[maybe_unused]] const auto result = read();
        wallMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpuMs.push_back(processCpuMs() - cpuStart);
        after();
    }
};

// Checks that both reads return the same records, warms both up, then times them in
// turns so that a busy moment of the machine falls on both alike. settle() lets the
// service finish its own cleanup between timings.
template<class ServiceRead, class HandRead, class Settle>
Measurement compareReads(const QString &operation, int runs, bool fullCollection, ServiceRead service,
                         HandRead hand, Settle settle)
{
    Measurement measurement;
    measurement.operation = operation;
    measurement.runs = runs;
    measurement.fullCollection = fullCollection;
    {
        const auto fromService = service();
        const auto fromHand = hand();
        measurement.rows = rowCount(fromService);
        measurement.sameResult = sameRecords(fromService, fromHand);
    }
    settle();
    Samples serviceSamples;
    Samples handSamples;
    for (int i = 0; i < runs; ++i) {
        serviceSamples.takeThen(service, settle);
        handSamples.take(hand);
    }
    serviceSamples.describe(measurement);
    measurement.handSqlMs = median(handSamples.wallMs);
    measurement.handSqlCpuMs = median(handSamples.cpuMs);
    return measurement;
}

// An operation without a hand-written counterpart.
template<class Operation>
Measurement timeOperation(const QString &name, int runs, Operation operation)
{
    Measurement measurement;
    measurement.operation = name;
    measurement.runs = runs;
    operation();
    Samples samples;
    for (int i = 0; i < runs; ++i)
        samples.take(operation);
    samples.describe(measurement);
    return measurement;
}

} // namespace vantora::bench
