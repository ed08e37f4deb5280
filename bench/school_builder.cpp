/*
 * Fills a store with the planned school, one collection after another. Each plan function maps an
 * index to a finished record, and writeCollection() gathers these into batches, commits them and
 * prints the time taken. That time includes making the records as well as storing them.
 */
#include "school_builder.h"

#include "school_plan.h"
#include "term_plan.h"

#include <QElapsedTimer>

#include <cstdio>

namespace vantora::bench {

template<class MakeRecord>
void SchoolBuilder::writeCollection(int count, MakeRecord makeRecord)
{
    QElapsedTimer timer;
    timer.start();
    QString collection;
    WriteBatch batch;
    for (int i = 0; i < count; ++i) {
        const auto record = makeRecord(i);
        collection = record.collection();
        batch.set(collection + QLatin1Char('/') + *record.id, record.toJson());
        // A full batch is committed and replaced by an empty one; 25000 records give two commits
        // of 10000 here and one of 5000 after the loop.
        if (batch.operations().size() == BatchSize) {
            m_store.commit(batch);
            batch = WriteBatch();
        }
    }
    // Commits the remainder, which is empty when the count is a multiple of BatchSize.
    m_store.commit(batch);
    std::printf("  %-8s %7d documents in %6.1f s\n", qPrintable(collection), count, timer.elapsed() / 1000.0);
    std::fflush(stdout);
}

double SchoolBuilder::build()
{
    QElapsedTimer timer;
    timer.start();
    // Messages and the "admin" entry, which expectedCounts() includes, are not written by this
    // build.
    writeCollection(SchoolPlan::Sessions, &SchoolPlan::session);
    writeCollection(SchoolPlan::Teachers, &SchoolPlan::teacher);
    writeCollection(SchoolPlan::Groups, &SchoolPlan::group);
    writeCollection(SchoolPlan::Parents, &SchoolPlan::parent);
    writeCollection(SchoolPlan::Students, &SchoolPlan::student);
    writeCollection(SchoolPlan::Payments, &SchoolPlan::payment);
    writeCollection(SchoolPlan::Grades, &SchoolPlan::grade);
    writeCollection(SchoolPlan::Events, &SchoolPlan::event);
    writeCollection(TermPlan::EarlierSessions, &TermPlan::earlierSession);
    writeCollection(TermPlan::PreRegistrations, &TermPlan::preRegistration);
    return timer.elapsed() / 1000.0;
}

} // namespace vantora::bench
