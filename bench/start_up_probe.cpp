#include "probes.h"

#include "bench_settings.h"
#include "child_probe.h"
#include "started_program.h"

namespace vantora::bench {

// The program from its start until its home screen is usable; the benchmark times it
// from starting this process until "ready".
void startUpProbe(const ProbeContext &context)
{
    const bool signedIn = context.argument == QStringLiteral("signed-in");
    StartedProgram program(signedIn ? context.settings : signedOutSettings(context.folder), signedIn);
    ChildProbe::announce(QStringLiteral("ready"));
}

} // namespace vantora::bench
