/*
 * Builds the table of read timings: each read is run through the service and, apart from the empty
 * round trip, by hand with the same arguments from the fixture. One small function, add, receives
 * each finished measurement, prints a progress line and appends it to the result. The same
 * function is handed on to the screen and search measurements, so their rows follow in the same
 * list.
 */
#include "benchmark_run.h"

#include "process_memory.h"
#include "read_comparison.h"

#include <cstdio>

namespace vantora::bench {

// The three hand readers get the same database path, while the service reads through the app.
BenchmarkRun::BenchmarkRun(BackendApp &app, const QString &databasePath, SchoolFixture fixture)
    : m_service(app), m_hand(databasePath), m_handDocuments(databasePath), m_handSearch(databasePath),
      m_fixture(std::move(fixture))
{
}

QList<Measurement> BenchmarkRun::measureReads()
{
    const SchoolFixture &f = m_fixture;
    QList<Measurement> results;
    auto settle = [this] { m_service.settle(); };
    // VmHWM is the process's highest resident memory so far, in kilobytes, so it does not fall
    // between rows and a row's figure includes what ran before it; 204800 prints as 200 MB. The
    // flush shows progress at once even when the output is a pipe.
    auto add = [&results](Measurement measurement) {
        std::printf("  %-44s peak memory so far %.0f MB\n", qPrintable(measurement.operation),
                    ProcessMemory::kilobytes("VmHWM") / 1024.0);
        std::fflush(stdout);
        results.append(std::move(measurement));
    };
    // The cost of going through the service without reading, to set beside the service times
    // below.
    add(timeOperation(QStringLiteral("worker round trip, no read"), Runs,
                      [&] { return m_service.emptyRoundTrip(); }));
    add(compareReads(QStringLiteral("getSpecificStudents (30 students)"), Runs, false,
                     [&] { return m_service.roster(f.rosterGroupId); },
                     [&] { return m_hand.roster(f.rosterGroupId); }, settle));
    add(compareReads(QStringLiteral("getStudentGrades (one student)"), Runs, false,
                     [&] { return m_service.studentGrades(f.gradedStudentId); },
                     [&] { return m_hand.studentGrades(f.gradedStudentId); }, settle));
    add(compareReads(QStringLiteral("getArchiveStudents (past group)"), Runs, false,
                     [&] { return m_service.archiveStudents(f.archiveGroup); },
                     [&] { return m_hand.archiveStudents(f.archiveGroup); }, settle));
    add(compareReads(QStringLiteral("getGroups (level, sub-level)"), Runs, false,
                     [&] { return m_service.currentGroups(f.level, f.sublevel); },
                     [&] { return m_hand.currentGroups(f.level, f.sublevel); }, settle));
    add(compareReads(QStringLiteral("getSessionPayments (current session)"), LargeRuns, false,
                     [&] { return m_service.sessionPayments(f.currentSessionId); },
                     [&] { return m_hand.sessionPayments(f.currentSessionId); }, settle));
    // Read by hand once, outside the timing, so both sides look up the same students and the
    // roster read is not counted.
    QStringList rosterIds;
    for (const StudentModel &student : m_hand.roster(f.rosterGroupId).students)
        rosterIds.append(student.id.value_or(QString()));
    add(compareReads(QStringLiteral("getPaidStudents (30 students, session)"), Runs, false,
                     [&] { return m_service.paidStudents(f.currentSessionId, rosterIds); },
                     [&] { return m_hand.paidStudents(f.currentSessionId, rosterIds); }, settle));
    add(compareReads(QStringLiteral("getAllParents"), CollectionRuns, true,
                     [&] { return m_service.allParents(); }, [&] { return m_hand.allParents(); }, settle));
    add(compareReads(QStringLiteral("getStudentsStream first delivery"), CollectionRuns, true,
                     [&] { return m_service.firstStudentsDelivery(); }, [&] { return m_hand.allStudents(); }, settle));
    // Both calls must come before the return, since add writes into the local results.
    measureScreenReads(add);
    measureSearch(add);
    return results;
}

} // namespace vantora::bench
