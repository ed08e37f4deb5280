/*
 * Measures the peak of anonymous memory twice around the same stream: while its first delivery
 * arrives, and while the delivery after a change to one student's name arrives. Each peak is
 * reported against a target of twice the size of the records themselves. The name is set back at
 * the end, so that the store is left with the planned data.
 */
#include "probes.h"

#include "anonymous_memory_peak.h"
#include "child_probe.h"
#include "event_pump.h"
#include "record_footprint.h"

#include "core/backend/backend_error.h"
#include "core/services/firebase_connect.h"

#include <cstdio>

namespace vantora::bench {

namespace {

// A student the census of the store does not look at (see StoreCensus).
constexpr int kChangedStudent = 25001;

void waitUntil(const RecordStream<StudentModel> &stream, const std::function<bool()> &delivered)
{
    // An error ends the wait too, so that a failed stream throws its own message at once instead
    // of running into the timeout.
    if (!pumpUntil([&] { return !stream.error().isEmpty() || (stream.hasData() && delivered()); }))
        throw BackendError(QStringLiteral("The students stream did not deliver within a minute"));
    if (!stream.error().isEmpty())
        throw BackendError(stream.error());
}

bool holdsFamilyName(const RecordStream<StudentModel> &stream, const QString &id, const QString &familyName)
{
    for (const StudentModel &student : stream.latest()) {
        if (student.id == id)
            return student.familyName == familyName;
    }
    return false;
}

Measurement deliveryMeasurement(const QString &operation, double peakMb, double recordsMb)
{
    Measurement measurement;
    measurement.operation = operation;
    measurement.rows = SchoolPlan::Students;
    measurement.timed = false;
    measurement.memoryMb = peakMb;
    // Room for two sets of the records: 40 MB of them allow a peak of 80 MB.
    measurement.memoryTargetMb = 2.0 * recordsMb;
    return measurement;
}

} // namespace

// The memory one delivery of the students stream takes at its peak, records included,
// beside the records it carries: the first delivery, and the delivery after another
// writer changed one student.
void deliveryMemoryProbe(const ProbeContext &context)
{
    BackendApp app(context.settings);
    FirebaseConnect connect(app);
    // What opening the store allocates must not count towards the first peak.
    app.run([](BackendApp &backend) { backend.store(); }).waitForFinished(); // opened beforehand
    QObject owner;
    RecordStream<StudentModel> *stream = nullptr;
    double firstPeakMb = 0;
    {
        // Created before the stream, so that the baseline is free of its records. Leaving the
        // block ends the sampling thread before the footprint is worked out.
        const AnonymousMemoryPeak peak;
        stream = connect.getStudentsStream(&owner);
        waitUntil(*stream, [] { return true; });
        firstPeakMb = peak.aboveStartMb();
    }
    RecordFootprint footprint;
    footprint.add(stream->latest());
    std::printf("students' records: %.1f MB\n", footprint.megabytes());
    ChildProbe::report(deliveryMeasurement(QStringLiteral("one delivery of all students: first"), firstPeakMb,
                                           footprint.megabytes()));

    const StudentModel planned = SchoolPlan::student(kChangedStudent);
    const QString changedName = QStringLiteral("Changed for the benchmark");
    double changePeakMb = 0;
    {
        // The records of the first delivery are already in this baseline, so the peak shows what
        // the change takes on top of them.
        const AnonymousMemoryPeak peak;
        connect.updateStudent(*planned.id, {{StudentModel::Key::familyName, changedName}});
        waitUntil(*stream, [&] { return holdsFamilyName(*stream, *planned.id, changedName); });
        changePeakMb = peak.aboveStartMb();
    }
    connect.updateStudent(*planned.id, {{StudentModel::Key::familyName, *planned.familyName}});
    // Makes sure the planned name is back before the probe ends.
    waitUntil(*stream, [&] { return holdsFamilyName(*stream, *planned.id, *planned.familyName); });
    ChildProbe::report(deliveryMeasurement(QStringLiteral("one delivery of all students: one changed"), changePeakMb,
                                           footprint.megabytes()));
}

} // namespace vantora::bench
