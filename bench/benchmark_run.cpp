#include "benchmark_run.h"

#include "read_comparison.h"

#include <cstdio>

namespace vantora::bench {

BenchmarkRun::BenchmarkRun(BackendApp &app, const QString &databasePath, SchoolFixture fixture)
    : m_service(app), m_hand(databasePath), m_fixture(std::move(fixture))
{
}

QList<Measurement> BenchmarkRun::measureReads()
{
    const SchoolFixture &f = m_fixture;
    QList<Measurement> results;
    auto add = [&results](Measurement measurement) {
        std::printf("  measured %s\n", qPrintable(measurement.operation));
        std::fflush(stdout);
        results.append(std::move(measurement));
    };
    add(compareReads(QStringLiteral("getSpecificStudents (30-student group)"), Runs, false,
                     [&] { return m_service.roster(f.rosterGroupId); },
                     [&] { return m_hand.roster(f.rosterGroupId); }));
    add(compareReads(QStringLiteral("getStudentGrades (one student)"), Runs, false,
                     [&] { return m_service.studentGrades(f.gradedStudentId); },
                     [&] { return m_hand.studentGrades(f.gradedStudentId); }));
    add(compareReads(QStringLiteral("getArchiveStudents (past group)"), Runs, false,
                     [&] { return m_service.archiveStudents(f.archiveGroup); },
                     [&] { return m_hand.archiveStudents(f.archiveGroup); }));
    add(compareReads(QStringLiteral("getGroups (level + sub-level, current)"), Runs, false,
                     [&] { return m_service.currentGroups(f.level, f.sublevel); },
                     [&] { return m_hand.currentGroups(f.level, f.sublevel); }));
    add(compareReads(QStringLiteral("getSessionPayments (current session)"), LargeRuns, false,
                     [&] { return m_service.sessionPayments(f.currentSessionId); },
                     [&] { return m_hand.sessionPayments(f.currentSessionId); }));
    add(compareReads(QStringLiteral("getAllParents"), CollectionRuns, true,
                     [&] { return m_service.allParents(); }, [&] { return m_hand.allParents(); }));
    add(compareReads(QStringLiteral("getStudentsStream, first delivery"), CollectionRuns, true,
                     [&] { return m_service.firstStudentsDelivery(); }, [&] { return m_hand.allStudents(); }));
    return results;
}

} // namespace vantora::bench
