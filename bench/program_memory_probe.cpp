#include "probes.h"

#include "child_probe.h"
#include "event_pump.h"
#include "process_memory.h"
#include "started_program.h"

#include "components/all_students.h"
#include "components/all_students_model.h"
#include "core/backend/backend_error.h"
#include "route_names.h"
#include "views/students_list.h"

namespace vantora::bench {

namespace {

// The roster's reload after "Add student" is over by then.
constexpr qint64 kSettleMs = 4000;
constexpr double kTargetMb = 250.0;

template<class Screen>
Screen *topScreen(Navigator &navigator)
{
    const Route *top = navigator.top();
    return top ? qobject_cast<Screen *>(top->widget.data()) : nullptr;
}

} // namespace

// The program signed in on the store, the roster of a group open and, over it, the
// all-students picker with its full list: the resident memory of the whole process.
void programMemoryProbe(const ProbeContext &context)
{
    StartedProgram program(context.settings, true);
    const QVariant rosterArgument = QVariantList{context.fixture.rosterGroupId, context.fixture.currentSessionId};
    program.navigator().pushNamed(routes::studentLists(), rosterArgument);
    auto *roster = topScreen<StudentsList>(program.navigator());
    if (!roster)
        throw BackendError(QStringLiteral("The roster did not open"));
    roster->assignStudent();
    auto *picker = topScreen<AllStudents>(program.navigator());
    if (!picker || !pumpUntil([picker] { return picker->model()->rowCount() == SchoolPlan::Students; }))
        throw BackendError(QStringLiteral("The all-students picker did not show every student"));
    pumpFor(kSettleMs);
    Measurement measurement;
    measurement.operation = QStringLiteral("program signed in, picker open: resident");
    measurement.rows = SchoolPlan::Students;
    measurement.timed = false;
    measurement.memoryMb = ProcessMemory::megabytes("VmRSS");
    measurement.memoryTargetMb = kTargetMb;
    ChildProbe::report(measurement);
    Measurement peak = measurement;
    peak.operation = QStringLiteral("program signed in, picker open: peak");
    peak.memoryMb = ProcessMemory::megabytes("VmHWM");
    peak.memoryTargetMb.reset();
    ChildProbe::report(peak);
}

} // namespace vantora::bench
