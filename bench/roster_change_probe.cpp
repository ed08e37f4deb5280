#include "probes.h"

#include "child_probe.h"
#include "event_pump.h"
#include "monotonic_clock.h"
#include "read_comparison.h"

#include "core/backend/backend_error.h"
#include "core/services/firebase_connect.h"
#include "toolkit/fonts.h"
#include "views/students_list.h"
#include "views/students_list_card.h"

#include <memory>

namespace vantora::bench {

namespace {

constexpr int kRuns = 5;
constexpr double kTargetMs = 500.0;

bool showsFamilyName(const StudentsList &roster, const QString &familyName)
{
    const QList<StudentsListCard *> cards = roster.findChildren<StudentsListCard *>();
    return std::any_of(cards.cbegin(), cards.cend(),
                       [&](const StudentsListCard *card) { return card->studentText().contains(familyName); });
}

// Has another process change the student's family name and returns the milliseconds
// from its commit until the open roster shows the new name.
double changeUntilShown(const ProbeContext &context, const StudentsList &roster, const QString &studentId,
                        const QString &familyName)
{
    const std::unique_ptr<QProcess> writer =
        ChildProbe::start(QStringLiteral("write-student"), context.folder, studentId + u'=' + familyName);
    const qint64 writtenNs = ChildProbe::waitFor(*writer, QStringLiteral("written")).toLongLong();
    if (!pumpUntil([&] { return showsFamilyName(roster, familyName); }))
        throw BackendError(QStringLiteral("The roster did not show another program's change within a minute"));
    const double ms = double(monotonicNs() - writtenNs) / 1e6;
    writer->waitForFinished();
    return ms;
}

} // namespace

// The roster of the fixture's group open while another program changes one of its
// students: the time from that program's commit until the roster shows the change.
void rosterChangeProbe(const ProbeContext &context)
{
    BackendApp::initializeDefault(context.settings);
    loadApplicationFonts();
    QFuture<StudentsWithParents> read = FirebaseConnect().getSpecificStudents(context.fixture.rosterGroupId);
    read.waitForFinished();
    if (read.result().students.isEmpty())
        throw BackendError(QStringLiteral("The roster's group has no students"));
    const StudentModel student = read.result().students.first();
    const QString studentId = student.id.value_or(QString());

    auto roster = std::make_unique<StudentsList>(
        QVariant(QStringList{context.fixture.rosterGroupId, context.fixture.currentSessionId}));
    roster->resize(1280, 720);
    roster->show();
    if (!pumpUntil([&] { return showsFamilyName(*roster, student.familyName.value_or(QString())); }))
        throw BackendError(QStringLiteral("The roster did not show its students"));
    changeUntilShown(context, *roster, studentId, QStringLiteral("Warm-up"));
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run)
        times.push_back(changeUntilShown(context, *roster, studentId, QStringLiteral("Changed %1").arg(run)));
    changeUntilShown(context, *roster, studentId, student.familyName.value_or(QString()));
    roster.reset();
    BackendApp::shutdownDefault();

    Measurement measurement;
    measurement.operation = QStringLiteral("roster shows another program's change");
    measurement.rows = 1;
    measurement.runs = kRuns;
    measurement.targetMs = kTargetMs;
    describeTimes(measurement, times);
    ChildProbe::report(measurement);
}

} // namespace vantora::bench
