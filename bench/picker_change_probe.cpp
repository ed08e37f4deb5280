/*
 * Measures how soon the open all-students picker shows a family name changed by another process.
 * The student's row is looked up once, after the list has filled, and each write is then followed
 * by waiting until that row holds the new name. The planned name is written back before the picker
 * closes, and the times are reported last.
 */
#include "probes.h"

#include "change_probe.h"
#include "event_pump.h"

#include "components/all_students.h"
#include "components/all_students_model.h"
#include "core/backend/backend_error.h"
#include "toolkit/fonts.h"

#include <memory>

namespace vantora::bench {

namespace {

constexpr int kRuns = 5;
// A student the census of the store does not look at (see StoreCensus).
constexpr int kChangedStudent = 25000;

// Scans from the top and throws when the student is not listed, so the caller can use the row
// without checking it.
int rowOf(const AllStudentsModel &model, const QString &id)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.studentAt(row).id == id)
            return row;
    }
    throw BackendError(QStringLiteral("The picker does not list the student %1").arg(id));
}

} // namespace

// The all-students picker open on its full list while another program changes a
// student: the time from that program's commit until the picker shows the change.
void pickerChangeProbe(const ProbeContext &context)
{
    BackendApp::initializeDefault(context.settings);
    loadApplicationFonts();
    // Declared before the picker so that it outlives it, also when an exception unwinds the
    // function.
    QObject failureContext;
    auto picker = std::make_unique<AllStudents>(
        QVariantList{context.fixture.rosterGroupId, context.fixture.currentSessionId}, &failureContext,
        [](const QString &) {});
    picker->resize(1280, 720);
    picker->show();
    const AllStudentsModel &model = *picker->model();
    // Waiting for the full count matters: rowOf() would throw if the student's row had not arrived
    // yet.
    if (!pumpUntil([&] { return model.rowCount() == SchoolPlan::Students; }))
        throw BackendError(QStringLiteral("The picker did not show every student"));
    const int row = rowOf(model, *SchoolPlan::student(kChangedStudent).id);
    const QString id = *model.studentAt(row).id;
    // Reads by row, not by identifier, so it relies on the student keeping this row while the
    // family name changes.
    const auto shown = [&](const QString &familyName) { return model.studentAt(row).familyName == familyName; };
    const QString screen = QStringLiteral("picker");
    changeUntilShown(context, id, StudentModel::Key::familyName, QStringLiteral("Warm-up"), shown, screen);
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run)
        times.push_back(changeUntilShown(context, id, StudentModel::Key::familyName, QStringLiteral("Changed %1").arg(run), shown, screen));
    // Puts back the name from SchoolPlan, since the store in the folder may be reused by a later
    // benchmark.
    changeUntilShown(context, id, StudentModel::Key::familyName, *SchoolPlan::student(kChangedStudent).familyName, shown, screen);
    picker.reset();
    BackendApp::shutdownDefault();

    reportChangeTimes(QStringLiteral("picker shows another program's change"), times);
}

} // namespace vantora::bench
