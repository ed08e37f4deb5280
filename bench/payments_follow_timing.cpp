/*
 * Measures how soon an open payments list shows a document committed through a second BackendApp
 * in the same process, both connected with the same settings. Each round adds a copy of an
 * existing payment, waits for the list to grow by one row, then removes it and waits for the old
 * count. The commit and the sighting are stamped with the same monotonic clock, so their
 * difference is the delay.
 */
#include "payments_follow_timing.h"

#include "monotonic_clock.h"
#include "screen_timer.h"

#include "core/backend/backend_error.h"
#include "core/model/payment_model.h"
#include "views/manage_payment_model.h"
#include "views/manage_payment_view.h"

namespace vantora::bench {

namespace {

// Commits through the other backend and returns the moment the commit was done.
qint64 writeElsewhere(BackendApp &other, const std::function<void(DocumentStore &)> &write)
{
    // The clock is read inside the task, right after the write, so the time to hand the result
    // back to the waiting caller counts as part of the delay.
    QFuture<qint64> done = other.run([write](BackendApp &app) {
        write(app.store());
        return monotonicNs();
    });
    done.waitForFinished();
    return done.result();
}

} // namespace

Measurement timePaymentsFollowOnServer(const DeploymentSettings &server)
{
    BackendApp other(server);
    QFuture<QList<Document>> first = other.run(
        [](BackendApp &app) { return app.store().page(PaymentModel::collection(), QString(), 1); });
    first.waitForFinished();
    if (first.result().isEmpty())
        throw BackendError(QStringLiteral("The school's server holds no payment"));
    const DocumentData copied = first.result().first().data;

    BackendApp::initializeDefault(server);
    loadApplicationFonts();
    QList<double> times;
    {
        // This scope destroys the view before the default backend is shut down.
        ManagePayment view;
        view.resize(1210, 656);
        view.show();
        const ManagePaymentModel &model = *view.model();
        if (!pumpUntil([&] { return view.isComplete() && view.screenShown(); }))
            throw BackendError(QStringLiteral("The payments list did not list every payment of the server"));
        // Taken only once the list is complete, or rows still arriving would pass for the new
        // payment. The counts are compared exactly, so nothing else may add or remove payments
        // during the run.
        const int rows = model.rowCount();
        for (int run = 0; run <= ScreenRuns; ++run) {
            const QString path = PaymentModel::collection() + QStringLiteral("/zzBenchFollow%1").arg(run);
            const qint64 written = writeElsewhere(other, [&](DocumentStore &store) {
                store.commit(WriteBatch().create(path, copied));
            });
            const bool shown = pumpUntil([&] { return view.isComplete() && model.rowCount() == rows + 1; });
            // Nanoseconds to milliseconds: a gap of 2,500,000 gives 2.5. A payment that never
            // showed is recorded as -1.
            const double ms = shown ? double(monotonicNs() - written) / 1e6 : -1;
            if (run > 0) // the first is a warm-up
                times.append(ms);
            writeElsewhere(other, [&](DocumentStore &store) { store.remove(path); });
            // The next round needs the old count back: with 200 rows at the start, a list still at
            // 201 would meet its condition before its payment arrived.
            pumpUntil([&] { return view.isComplete() && model.rowCount() == rows; });
        }
    }
    BackendApp::defaultApp().waitForIdle();
    BackendApp::shutdownDefault();
    return screenMeasurement(QStringLiteral("screen: payments list shows another computer's payment"), 1, times,
                             500.0);
}

} // namespace vantora::bench
