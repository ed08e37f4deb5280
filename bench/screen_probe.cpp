#include "probes.h"

#include "child_probe.h"
#include "process_memory.h"
#include "screen_timings.h"

#include "toolkit/fonts.h"

namespace vantora::bench {

// One screen's timing, and its own memory: how far the process's resident memory rose
// above what the started program held, at the most, while the screen was opened again
// and again.
void screenProbe(const ProbeContext &context)
{
    const ScreenTiming timing = screenTimings().at(context.argument.toInt());
    loadApplicationFonts(); // the program's, not the screen's
    const double before = ProcessMemory::megabytes("VmRSS");
    ProcessMemory::resetPeak();
    Measurement measurement = timing(context.settings, context.fixture);
    measurement.memoryMb = ProcessMemory::megabytes("VmHWM") - before;
    ChildProbe::report(measurement);
}

} // namespace vantora::bench
