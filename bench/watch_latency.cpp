/*
 * Measures how long a write by one backend takes to reach a live list held by another on the same
 * store. Both live in this process, each with its own BackendApp. Each sample writes a new
 * document to a scratch collection and processes events until the watch has reported its id; the
 * medians become the result, and the scratch documents are removed at the end.
 */
#include "watch_latency.h"

#include "read_comparison.h"

#include "core/backend/backend_app.h"
#include "core/backend/backend_error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSet>

namespace vantora::bench {

namespace {

const QString scratch = QStringLiteral("BenchWatchLatency");

constexpr double latencyTargetMs = 500.0;

} // namespace

Measurement measureWatchLatency(const QString &name, const DeploymentSettings &settings, int runs)
{
    BackendApp watcher(settings);
    BackendApp writer(settings);
    QSet<QString> seen;
    QObject receiver;
    const auto handle = watcher.watch(
        scratch,
        [&receiver, &seen](const QList<Document> &documents) {
            QStringList ids;
            for (const Document &document : documents)
                ids.append(document.id);
            // Hands the ids to the receiver's thread, where the waiting loop reads them, so the
            // set is not shared between threads. Each report replaces the whole set.
            QMetaObject::invokeMethod(&receiver, [&seen, ids] { seen = QSet<QString>(ids.cbegin(), ids.cend()); });
        },
        [](const QString &message) { std::fprintf(stderr, "watch failed: %s\n", qPrintable(message)); });

    auto writeAndWait = [&](const QString &id) {
        // The write's own completion is not awaited; the sample ends when the watcher reports the
        // id.
        writer.run([id](BackendApp &app) { app.store().set(scratch + u'/' + id, {{QStringLiteral("n"), 1}}); });
        const QDeadlineTimer deadline(30000);
        while (!seen.contains(id) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (!seen.contains(id))
            throw BackendError(QStringLiteral("The live list did not see %1 within 30 s").arg(id));
        return 0;
    };

    Measurement measurement;
    measurement.operation = name;
    measurement.runs = runs;
    measurement.rows = 1;
    measurement.targetMs = latencyTargetMs;
    // Made outside the samples, so the first write's extra cost stays out of the medians.
    writeAndWait(QStringLiteral("warm-up"));
    Samples samples;
    for (int i = 0; i < runs; ++i) {
        auto read = [&, i] { return writeAndWait(QString::number(i)); };
        samples.take(read);
    }
    measurement.serviceMs = median(samples.wallMs);
    measurement.serviceCpuMs = median(samples.cpuMs);

    // Removes exactly the ids written: for 3 runs "warm-up", "0", "1" and "2". Waiting for it lets
    // the clean-up finish before the backends are destroyed.
    writer.run([runs](BackendApp &app) {
        WriteBatch batch;
        batch.remove(scratch + QStringLiteral("/warm-up"));
        for (int i = 0; i < runs; ++i)
            batch.remove(scratch + u'/' + QString::number(i));
        app.store().commit(batch);
    }).waitForFinished();
    return measurement;
}

} // namespace vantora::bench
