#pragma once

#include "hand_queries.h"
#include "measurement.h"
#include "school_plan.h"
#include "service_reads.h"

namespace vantora::bench {

// Times every read screens wait on most, through the service and by hand, on one store.
class BenchmarkRun
{
public:
    static constexpr int Runs = 20;
    static constexpr int LargeRuns = 7;      // tens of thousands of records
    static constexpr int CollectionRuns = 5; // whole collections

    BenchmarkRun(BackendApp &app, const QString &databasePath, SchoolFixture fixture);

    QList<Measurement> measureReads();

private:
    ServiceReads m_service;
    HandQueries m_hand;
    SchoolFixture m_fixture;
};

} // namespace vantora::bench
