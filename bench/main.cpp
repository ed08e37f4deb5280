// vantora-bench [FOLDER] [--server SETTINGS]: builds a store the size of a very large
// school in FOLDER (or reuses the one built there before; a temporary folder when none
// is given), then times the reads screens wait on most, beside the same reads written by
// hand in SQL, and then every screen, start-up and the program's memory, each in a
// process of its own. With the deployment settings of a school's server, the same school
// is put on the server and its reads and screens are timed there too.

#include "aggregate_reads.h"
#include "bench_settings.h"
#include "benchmark_run.h"
#include "payments_follow_timing.h"
#include "probe_runs.h"
#include "probes.h"
#include "process_memory.h"
#include "result_table.h"
#include "school_builder.h"
#include "search_index_census.h"
#include "screen_timings.h"
#include "server_school.h"
#include "staff_messages.h"
#include "store_census.h"
#include "watch_latency.h"

#include "core/backend/backend_error.h"
#include "core/backend/sqlite/sqlite_document_store.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

using namespace vantora;
using namespace vantora::bench;

namespace {

// Builds the school unless the store already holds it; refuses any other store.
void prepareStore(const DeploymentSettings &settings)
{
    const QString databasePath = settings.databasePath();
    switch (StoreCensus::inspect(databasePath)) {
    case StoreCensus::State::School:
        std::printf("Reusing the school already built in %s\n", qPrintable(databasePath));
        return;
    case StoreCensus::State::Other:
        throw BackendError(QStringLiteral("%1 holds another store (%2); give an empty folder or one this program built")
                               .arg(databasePath, StoreCensus::describe(databasePath)));
    case StoreCensus::State::Empty: break;
    }
    std::printf("Building the school in %s\n", qPrintable(databasePath));
    std::fflush(stdout);
    SqliteDocumentStore store(databasePath);
    double seconds = SchoolBuilder(store).build();
    seconds += StaffMessages::build(settings, store);
    std::printf("Built in %.1f s\n", seconds);
}

void printMemory()
{
    std::printf("\nPeak memory (VmHWM): %.1f MB; now VmRSS %.1f MB (RssAnon %.1f MB, RssFile %.1f MB)\n",
                ProcessMemory::kilobytes("VmHWM") / 1024.0, ProcessMemory::kilobytes("VmRSS") / 1024.0,
                ProcessMemory::kilobytes("RssAnon") / 1024.0, ProcessMemory::kilobytes("RssFile") / 1024.0);
}

// The data-service reads beside their hand SQL, and how soon another program's write
// reaches a live list.
QList<Measurement> timeReads(const DeploymentSettings &settings, const QString &handDatabase,
                             const SchoolFixture &fixture)
{
    QList<Measurement> results;
    {
        BackendApp backend(settings);
        std::printf("Timing reads (median of N after one warm-up)\n");
        results = BenchmarkRun(backend, handDatabase, fixture).measureReads();
        results += measureAggregateReads(backend, handDatabase, fixture);
    }
    results.append(measureWatchLatency(QStringLiteral("live list sees another program's write"), settings,
                                       BenchmarkRun::Runs));
    return results;
}

// The screens in this process, for a backend the probe processes cannot be pointed at.
QList<Measurement> timeScreensHere(const DeploymentSettings &settings, const SchoolFixture &fixture)
{
    QList<Measurement> results;
    for (const ScreenTiming &timeScreen : screenTimings())
        results.append(timeScreen(settings, fixture));
    return results;
}

int runBenchmark(QStringList arguments)
{
    QString serverSettingsPath;
    const qsizetype serverOption = arguments.indexOf(QStringLiteral("--server"));
    if (serverOption > 0 && serverOption + 1 < arguments.size()) {
        serverSettingsPath = arguments.at(serverOption + 1);
        arguments.remove(serverOption, 2);
    }
    if (arguments.size() > 2 || arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("--server"))) {
        std::fprintf(stderr, "usage: vantora-bench [FOLDER] [--server SETTINGS]\n");
        return 2;
    }
    QTemporaryDir temporary;
    const QString folder = arguments.size() == 2 ? arguments.at(1) : temporary.path();
    const DeploymentSettings settings = benchSettings(folder);
    prepareStore(settings);

    const SchoolFixture fixture = SchoolPlan::fixture();
    QList<Measurement> results = timeReads(settings, settings.databasePath(), fixture);
    results.append(measureSearchIndex(settings.databasePath()));
    // A probe that fails is said, and the server's run still goes on; the exit code tells.
    QString probeFailure;
    try {
        results += measureInProbes(folder);
    } catch (const BackendError &error) {
        probeFailure = error.message();
        std::fprintf(stderr, "vantora-bench: %s\n", qPrintable(probeFailure));
    }
    ResultTable::print(results);
    if (!serverSettingsPath.isEmpty()) {
        DeploymentSettings server = DeploymentSettings::load(serverSettingsPath);
        // A profile of its own: signing in on the server must not end the embedded store's
        // remembered sign-in, which later runs on the folder reuse.
        server.profileDirectory = QDir(folder).filePath(QStringLiteral("profile-server"));
        // The hand-written SQL of every timing stays the one on the embedded file.
        server.dataDirectory = settings.dataDirectory;
        QDir().mkpath(server.profileDirectory);
        prepareServerSchool(settings, server);
        std::printf("\nOn the server\n");
        QList<Measurement> serverResults = timeReads(server, settings.databasePath(), fixture);
        serverResults += timeScreensHere(server, fixture);
        serverResults.append(timePaymentsFollowOnServer(server));
        ResultTable::print(serverResults);
        ResultTable::printSideBySide(results, serverResults);
    }
    printMemory();
    return probeFailure.isEmpty() ? 0 : 2;
}

} // namespace

int main(int argc, char **argv)
{
    // Screens are timed without being shown; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    try {
        const QStringList arguments = QCoreApplication::arguments();
        if (arguments.value(1) == QStringLiteral("--probe"))
            return runProbe(arguments);
        return runBenchmark(arguments);
    } catch (const BackendError &error) {
        std::fprintf(stderr, "vantora-bench: %s\n", qPrintable(error.message()));
        return 2;
    }
}
