#pragma once

#include "hand_document_reads.h"
#include "hand_queries.h"
#include "hand_search.h"
#include "measurement.h"
#include "school_plan.h"
#include "service_reads.h"

#include <functional>

namespace vantora::bench {

// Times every read that screens wait on, through the service and by hand, on one store.
class BenchmarkRun
{
public:
    static constexpr int Runs = 20;
    static constexpr int LargeRuns = 7;      // tens of thousands of records
    static constexpr int CollectionRuns = 5; // whole collections
    static constexpr int Screenful = 100;    // rows a list reads names or parents for at once
    static constexpr int PaymentsFirstPage = 100;
    static constexpr int PaymentsPage = 2000;

    BenchmarkRun(BackendApp &app, const QString &databasePath, SchoolFixture fixture);

    QList<Measurement> measureReads();

private:
    using Add = std::function<void(Measurement)>;
    // The reads of single documents, small collections, pages and screenfuls.
    void measureScreenReads(const Add &add);
    // The search's lookups for the kinds of text staff type, and the whole answer.
    void measureSearch(const Add &add);

    ServiceReads m_service;
    HandQueries m_hand;
    HandDocumentReads m_handDocuments;
    HandSearch m_handSearch;
    SchoolFixture m_fixture;
};

} // namespace vantora::bench
