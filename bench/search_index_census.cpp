/*
 * Prints how much of the store file the search index's two tables take, then times one full
 * rebuild of that index. Both parts share a connection opened directly on the database path. The
 * size is only printed, and a backend error while reading it does not stop the timing; the
 * rebuild's time and token count are what the caller gets back.
 */
#include "search_index_census.h"

#include "core/backend/backend_error.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_search_index.h"

#include <QElapsedTimer>

#include <cstdio>

namespace vantora::bench {

Measurement measureSearchIndex(const QString &databasePath)
{
    SqliteConnection connection(databasePath);
    const qint64 pageSize = connection.singleInteger("PRAGMA page_size");
    const qint64 pages = connection.singleInteger("PRAGMA page_count");
    try {
        // dbstat is there only in SQLite builds that enable it, so this part may fail and the
        // rebuild is still timed.
        const qint64 indexBytes = connection.singleInteger(
            "SELECT sum(pgsize) FROM dbstat WHERE name IN ('search_tokens', 'search_variants')");
        // The percentage is taken against the file without the index: 20 MB of index in a 120 MB
        // file gives 100 * 20 / 100 = 20 %, not 16.7 %.
        const qint64 fileBytes = pageSize * pages;
        std::printf("Search index: %lld tokens, %lld variants, %.1f MB of the store's %.1f MB"
                    " (the store without it: +%.1f %%)\n",
                    connection.singleInteger("SELECT count(*) FROM search_tokens"),
                    connection.singleInteger("SELECT count(*) FROM search_variants"), indexBytes / 1048576.0,
                    fileBytes / 1048576.0, 100.0 * double(indexBytes) / double(fileBytes - indexBytes));
    } catch (const BackendError &error) {
        std::printf("Search index size not measured: %s\n", qPrintable(error.message()));
    }
    Measurement measurement;
    measurement.operation = QStringLiteral("search index, built for the whole school");
    measurement.runs = 1;
    measurement.targetMs = 10000.0;
    {
        SqliteTransaction transaction(connection); // never committed
        QElapsedTimer clock;
        clock.start();
        SqliteSearchIndex::rebuild(connection);
        // Taken before the block ends, so the rollback is not in the time. The token count below
        // is also read inside the transaction and so counts what this rebuild made.
        measurement.serviceMs = double(clock.nsecsElapsed()) / 1e6;
        measurement.fastestMs = measurement.slowestMs = measurement.serviceMs;
        measurement.rows = connection.singleInteger("SELECT count(*) FROM search_tokens");
    }
    std::printf("%s: %.0f ms\n", qPrintable(measurement.operation), measurement.serviceMs);
    return measurement;
}

} // namespace vantora::bench
