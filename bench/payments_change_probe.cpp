/*
 * Measures how long an open payments list takes to show what another process commits. One view
 * stays open for the whole probe: first the student on its first card is renamed several times,
 * then payments are added and removed one by one. The name is put back and each added payment is
 * removed, and the times are reported once the view and the backend are gone.
 */
#include "probes.h"

#include "change_probe.h"
#include "event_pump.h"

#include "core/backend/backend_error.h"
#include "core/model/student_model.h"
#include "core/services/firebase_connect.h"
#include "toolkit/fonts.h"
#include "views/manage_payment_model.h"
#include "views/manage_payment_view.h"

#include <memory>

namespace vantora::bench {

namespace {

constexpr int kRuns = 5;

} // namespace

// The payments list open on every payment while another program records a payment, and
// renames the student of the first card: the time from that program's commit until the
// list shows it (the new payment listed; the new name on the card).
void paymentsChangeProbe(const ProbeContext &context)
{
    BackendApp::initializeDefault(context.settings);
    loadApplicationFonts();
    // The payment fetched here must be the one in row 0 of the list, because nameShown looks at
    // that row alone.
    QFuture<QList<PaymentModel>> first = FirebaseConnect().getPaymentsPage(QString(), 1);
    first.waitForFinished();
    if (first.result().isEmpty() || !first.result().first().student)
        throw BackendError(QStringLiteral("The store holds no payment of a student"));
    const QString studentId = *first.result().first().student;
    QFuture<QList<StudentModel>> named = FirebaseConnect().getStudentsByIds({studentId});
    named.waitForFinished();
    // Kept for writing back after the renames; value(0) yields an empty record, and so an empty
    // name, if no student is found.
    const QString name = named.result().value(0).name.value_or(QString());

    auto view = std::make_unique<ManagePayment>();
    view->resize(1210, 656);
    view->show();
    const ManagePaymentModel &model = *view->model();
    // The list must be complete before any timing: rows still loading would change the row count
    // that the payment runs compare.
    if (!pumpUntil([&] { return view->isComplete() && view->screenShown(); }))
        throw BackendError(QStringLiteral("The payments list did not list every payment"));
    const QString screen = QStringLiteral("payments list");

    const auto nameShown = [&](const QString &value) {
        return model.index(0).data(ManagePaymentModel::StudentNameRole).toString() == value;
    };
    // The time of this first rename is dropped.
    changeUntilShown(context, studentId, StudentModel::Key::name, QStringLiteral("Warm-up"), nameShown, screen);
    std::vector<double> renamed;
    // Each run writes a different name, "Changed 0" to "Changed 4", so nameShown cannot already be
    // true from the run before.
    for (int run = 0; run < kRuns; ++run)
        renamed.push_back(changeUntilShown(context, studentId, StudentModel::Key::name,
                                           QStringLiteral("Changed %1").arg(run), nameShown, screen));
    changeUntilShown(context, studentId, StudentModel::Key::name, name, nameShown, screen);

    std::vector<double> recorded;
    for (int run = 0; run < kRuns; ++run) {
        const QString id = QStringLiteral("zzBenchPayment%1").arg(run);
        // Taken anew before each write: with 200000 rows listed, the addition is shown at 200001
        // and the removal at 200000, which leaves the next run the same list.
        const int rows = model.rowCount();
        recorded.push_back(writeUntilShown(context, QStringLiteral("write-payment"), id,
                                           [&] { return view->isComplete() && model.rowCount() == rows + 1; }, screen));
        // The leading "-" asks the write-payment probe to remove the payment; this time is not
        // recorded.
        writeUntilShown(context, QStringLiteral("write-payment"), u'-' + id,
                        [&] { return view->isComplete() && model.rowCount() == rows; }, screen);
    }
    view.reset();
    BackendApp::shutdownDefault();

    reportChangeTimes(QStringLiteral("payments list shows another program's renamed student"), renamed);
    reportChangeTimes(QStringLiteral("payments list shows another program's payment"), recorded);
}

} // namespace vantora::bench
