#pragma once

#include "measurement.h"
#include "same_records.h"

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace vantora::bench {

inline double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2.0;
}

// Milliseconds one call took; the result is released after the clock stops, as a
// screen would keep it.
template<class Read>
double timeOnce(Read &read)
{
    QElapsedTimer timer;
    timer.start();
    const auto result = read();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Checks that both reads return the same records, warms both up, then times them in
// turns so that a busy moment of the machine falls on both alike.
template<class ServiceRead, class HandRead>
Measurement compareReads(const QString &operation, int runs, bool fullCollection, ServiceRead service,
                         HandRead hand)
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
    std::vector<double> serviceSamples;
    std::vector<double> handSamples;
    for (int i = 0; i < runs; ++i) {
        serviceSamples.push_back(timeOnce(service));
        handSamples.push_back(timeOnce(hand));
    }
    measurement.serviceMs = median(serviceSamples);
    measurement.handSqlMs = median(handSamples);
    return measurement;
}

} // namespace vantora::bench
