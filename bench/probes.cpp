/*
 * Turns the command line of a probe process into one call: the name picks a function from a table,
 * and the folder gives the context it is called with.
 */
#include "probes.h"

#include "bench_settings.h"

#include <QMap>

#include <cstdio>
#include <functional>

namespace vantora::bench {

namespace {

using Probe = std::function<void(const ProbeContext &)>;

// Built on the first call and kept. Looking up an unknown name with value() gives an empty
// function, which runProbe tests for.
const QMap<QString, Probe> &probesByName()
{
    static const QMap<QString, Probe> probes{
        {QStringLiteral("screen"), screenProbe},
        {QStringLiteral("start-up"), startUpProbe},
        {QStringLiteral("program-memory"), programMemoryProbe},
        {QStringLiteral("delivery-memory"), deliveryMemoryProbe},
        {QStringLiteral("picker-change"), pickerChangeProbe},
        {QStringLiteral("roster-change"), rosterChangeProbe},
        {QStringLiteral("payments-change"), paymentsChangeProbe},
        {QStringLiteral("overview-change"), overviewChangeProbe},
        {QStringLiteral("write-student"), writeStudentProbe},
        {QStringLiteral("write-payment"), writePaymentProbe},
        {QStringLiteral("next-term"), nextTermProbe},
        {QStringLiteral("front-desk"), frontDeskProbe},
        {QStringLiteral("sheets"), sheetsProbe},
    };
    return probes;
}

} // namespace

int runProbe(const QStringList &arguments)
{
    // arguments: program, "--probe", NAME, FOLDER [, ARGUMENT]
    const Probe probe = probesByName().value(arguments.value(2));
    // value(2) gives an empty name when the list is too short, so the lookup above may come before
    // this check of the size.
    if (!probe || arguments.size() < 4 || arguments.size() > 5) {
        std::fprintf(stderr, "usage: vantora-bench --probe NAME FOLDER [ARGUMENT]\n");
        return 2;
    }
    const QString folder = arguments.at(3);
    // "--probe screen FOLDER 3" makes five arguments and passes "3"; with four, value(4) is an
    // empty string. Probes return nothing, so a failure has to leave as an exception to avoid the
    // 0 below.
    probe({folder, benchSettings(folder), SchoolPlan::fixture(), arguments.value(4)});
    return 0;
}

} // namespace vantora::bench
