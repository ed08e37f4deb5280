#include "probes.h"

#include "child_probe.h"
#include "event_pump.h"
#include "monotonic_clock.h"
#include "read_comparison.h"

#include "components/all_students.h"
#include "components/all_students_model.h"
#include "core/backend/backend_error.h"
#include "toolkit/fonts.h"

#include <memory>

namespace vantora::bench {

namespace {

constexpr int kRuns = 5;
constexpr double kTargetMs = 500.0;
// A student the census of the store does not look at (see StoreCensus).
constexpr int kChangedStudent = 25000;

int rowOf(const AllStudentsModel &model, const QString &id)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.studentAt(row).id == id)
            return row;
    }
    throw BackendError(QStringLiteral("The picker does not list the student %1").arg(id));
}

// Has another process change the student's family name and returns the milliseconds
// from its commit until the picker's row shows the new name.
double changeUntilShown(const ProbeContext &context, const AllStudentsModel &model, int row, const QString &familyName)
{
    const QString id = *model.studentAt(row).id;
    const std::unique_ptr<QProcess> writer =
        ChildProbe::start(QStringLiteral("write-student"), context.folder, id + u'=' + familyName);
    const qint64 writtenNs = ChildProbe::waitFor(*writer, QStringLiteral("written")).toLongLong();
    const auto shown = [&] { return model.studentAt(row).familyName == familyName; };
    if (!pumpUntil(shown))
        throw BackendError(QStringLiteral("The picker did not show another program's change within a minute"));
    const double ms = double(monotonicNs() - writtenNs) / 1e6;
    writer->waitForFinished();
    return ms;
}

} // namespace

// The all-students picker open on its full list while another program changes a
// student: the time from that program's commit until the picker shows the change.
void pickerChangeProbe(const ProbeContext &context)
{
    BackendApp::initializeDefault(context.settings);
    loadApplicationFonts();
    QObject failureContext;
    auto picker = std::make_unique<AllStudents>(
        QVariantList{context.fixture.rosterGroupId, context.fixture.currentSessionId}, &failureContext,
        [](const QString &) {});
    picker->resize(1280, 720);
    picker->show();
    const AllStudentsModel &model = *picker->model();
    if (!pumpUntil([&] { return model.rowCount() == SchoolPlan::Students; }))
        throw BackendError(QStringLiteral("The picker did not show every student"));
    const int row = rowOf(model, *SchoolPlan::student(kChangedStudent).id);
    changeUntilShown(context, model, row, QStringLiteral("Warm-up"));
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run)
        times.push_back(changeUntilShown(context, model, row, QStringLiteral("Changed %1").arg(run)));
    changeUntilShown(context, model, row, *SchoolPlan::student(kChangedStudent).familyName);
    picker.reset();
    BackendApp::shutdownDefault();

    Measurement measurement;
    measurement.operation = QStringLiteral("picker shows another program's change");
    measurement.rows = 1;
    measurement.runs = kRuns;
    measurement.targetMs = kTargetMs;
    describeTimes(measurement, times);
    ChildProbe::report(measurement);
}

} // namespace vantora::bench
